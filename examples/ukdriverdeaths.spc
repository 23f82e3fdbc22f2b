# UK car drivers killed or seriously injured, monthly, 1969-1984:
# a multiplicative moving-average seasonal adjustment.
series{
  title = "UK driver deaths"
  start = 1969.1
  period = 12
  file = "ukdriverdeaths.dat"
}
tessel{
  mode = mult
  save = (d10 d11)
}
