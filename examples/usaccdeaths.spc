# Accidental deaths in the USA, monthly, 1973-1978: the airline model of
# the logged series and two years of forecasts.
series{
  title = "Accidental deaths in the USA"
  start = 1973.1
  period = 12
  file = "usaccdeaths.dat"
}
transform{ function = log }
arima{ model = (0 1 1)(0 1 1) }
estimate{ }
check{ }
forecast{ maxlead = 24 }
