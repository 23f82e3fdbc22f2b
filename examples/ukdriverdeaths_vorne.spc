series{
  title = "UK car drivers killed or seriously injured"
  start = 1969.1
  period = 12
  file = "ukdriverdeaths.dat"
}
transform{ function = log }
regression{ variables = (td ls1983.Feb) }
arima{ model = (0 1 1)(0 1 1) }
estimate{ }
check{ }
vorne{ }
