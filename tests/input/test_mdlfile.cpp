// The saved model file of the estimate spec: its regression and arima
// specs read after the specification, and the fix argument applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/optrec.h"
#include "records/rgmodel.h"
#include "specfix.h"

namespace {

using namespace hv;

class ModelFile : public hvtest::SpecRead {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(model_, ec);
    SpecRead::TearDown();
  }
  // Read the series and an estimate spec naming a model file of `text`.
  bool read_model(const std::string& text, const std::string& fix) {
    {
      std::ofstream f(model_, std::ios::binary);
      f << text;
    }
    return read_text(hvtest::SERIES + "estimate{ file=\"" + model_ + "\" fix=" + fix + " }\n");
  }
  static bool afix(int k) { return rgmdsc.armfix[static_cast<std::size_t>(k)]; }
  static bool cfix(int c) { return rgmdsc.colfix[static_cast<std::size_t>(c)]; }
  // The MA slots of the airline model: the nonseasonal then the seasonal one.
  static int ma_slot(int j) {
    return rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1 + j - 1)];
  }

  std::string model_ = (std::filesystem::temp_directory_path() /
                        ("halvo_mdl_" + std::to_string(::getpid()) + ".mdl"))
                           .string();
};

const std::string MODEL =
    "regression{ variables=(ao1991.mar) b=(0.5f) }\n"
    "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6) }\n";

TEST_F(ModelFile, FixArgument) {
  ASSERT_TRUE(read_model(MODEL, "nochange"));
  EXPECT_TRUE(lmodel);
  EXPECT_TRUE(mdlopt.estprm);
  EXPECT_EQ(rgmdsc.nb, 1);
  EXPECT_TRUE(cfix(1));  // the file's own marks
  EXPECT_TRUE(afix(ma_slot(1)));
  EXPECT_FALSE(afix(ma_slot(2)));
  EXPECT_DOUBLE_EQ(rgmnum.armcof[static_cast<std::size_t>(ma_slot(2))], 0.6);

  ASSERT_TRUE(read_model(MODEL, "all"));
  EXPECT_EQ(rgmdsc.regset, 3);
  EXPECT_EQ(rgmdsc.armset, 3);
  EXPECT_TRUE(cfix(1) && afix(ma_slot(1)) && afix(ma_slot(2)));

  ASSERT_TRUE(read_model(MODEL, "arma"));
  EXPECT_EQ(rgmdsc.regset, 1);
  EXPECT_EQ(rgmdsc.armset, 3);
  EXPECT_FALSE(cfix(1));
  EXPECT_TRUE(afix(ma_slot(2)));

  ASSERT_TRUE(read_model("arima{ model=(0 1 1) }\n", "reg"));
  EXPECT_EQ(rgmdsc.regset, 0);
  EXPECT_EQ(rgmdsc.armset, 1);
}

TEST_F(ModelFile, OtherSpecsRefusedAroundTheModel) {
  EXPECT_FALSE(read_model("regression{ variables=(ao1991.mar) }\n"
                          "series{ data=(1 2 3) }\n"
                          "arima{ model=(0 1 1) }\n",
                          "none"));
  EXPECT_TRUE(said(" ERROR:  series is not a valid spec name.\n"));
  EXPECT_EQ(rgmdsc.nb, 1);
  EXPECT_EQ(rgmdsc.maord, 1);
}

TEST_F(ModelFile, CountOfInitialValues) {
  EXPECT_FALSE(read_model("arima{ model=(0 1 1)(0 1 1)\n  ma=0.4 }\n", "none"));
  EXPECT_TRUE(said("\n Line    2:    ma=0.4 }\n"));
  EXPECT_TRUE(said(" ERROR:  Number of initial values must equal sum of all the ma parameters in \n"
                   "         all the factors.\n")) << scr_since();
}

TEST_F(ModelFile, ModelFileAfterArima) {
  // The file argument is refused after an arima spec, and the regression
  // and arima specs after it.
  EXPECT_FALSE(read_text(hvtest::SERIES + "estimate{ file=\"x.mdl\" }\narima{ model=(0 1 1) }\n"));
  EXPECT_TRUE(said(" ERROR:  Cannot specify arima spec if model is read in from the file argument\n"));
}

}  // namespace
