# A CSV payroll of N rows in which LONG rows, spread evenly, hold an employee cell of KB
# kilobytes: quoted over KB lines when QUOTED is 1 (a pasted note), else on one line.
# usage: awk -v long=LONG -v n=N -v kb=KB -v quoted=0|1 -f tests/stress/long-cells.awk
BEGIN {
  line = sprintf("%1023s", ""); gsub(/ /, "n", line)
  print "employee,salary"
  every = int(n / long)
  for (i = 0; i < n; i++) {
    if (i % every == 0 && i / every < long) {
      text = ""
      for (k = 0; k < kb; k++) text = text line (quoted ? "\n" : "x")
      print (quoted ? "\"" text "\"" : text) "," 10000 + i
    } else print "Employee " i "," 10000 + i
  }
}
