"""Prints the terminal's size as the program reads it: rows, columns, pixels across and down."""
import fcntl
import struct
import termios

print(*struct.unpack("HHHH", fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8))))
