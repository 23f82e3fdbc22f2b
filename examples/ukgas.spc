# UK gas consumption, quarterly, million therms.
series{
  title = "UK gas consumption"
  start = 1960.1
  period = 4
  file = "ukgas.dat"
}
