# UK car drivers killed or seriously injured, monthly, 1969-1984: the
# airline model of the logged series with trading-day and Easter effects,
# its diagnostic checks and a year of forecasts.
series{
  title = "UK driver deaths"
  start = 1969.1
  period = 12
  file = "ukdriverdeaths.dat"
}
transform{ function = log }
regression{ variables = (td easter[1]) }
arima{ model = (0 1 1)(0 1 1) }
estimate{ save = (model estimates) }
check{ }
forecast{ maxlead = 12 }
