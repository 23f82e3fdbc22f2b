/*
** The text of the ARIMA model that the automatic selection (the automdl
** procedure or the choice from a model list) settled on, which the
** regARIMA driver prints in its reports.
**
** Lifetime: file (set_defaults): "?" with length 0 until a selection
** writes it.  The text is a fixed-length buffer of PAMDTX characters,
** blank-padded; len counts its characters in use (0 <= len <= PAMDTX).
*/
#pragma once

#include <string>

#include "records/fixtxt.h"

namespace hv {

inline constexpr int PAMDTX = 132;  // characters of the chosen model's text

struct Amdtxt {
  Fixtxt<PAMDTX> txt = Fixtxt<PAMDTX>::with("?");
  int len = 0;
};

extern Amdtxt amdtxt;

// setamt: the chosen model's text := text (cut to PAMDTX characters).
void setamt(const std::string& text);

}  // namespace hv
