# UK gas consumption, quarterly, 1960-1986: the seasonal airline model of
# the logged series with a year of forecasts.
series{
  title = "UK gas consumption"
  start = 1960.1
  period = 4
  file = "ukgas.dat"
}
transform{ function = log }
arima{ model = (0 1 1)(0 1 1) }
estimate{ }
check{ }
forecast{ maxlead = 4 }
