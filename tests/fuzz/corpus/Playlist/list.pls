[playlist]
File1=/etc/hostname
Title1=One
File2==http://stream
NumberOfEntries=2
Version=2
