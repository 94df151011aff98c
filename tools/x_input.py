#!/usr/bin/env python3
# Drives an X display through XTest, to use the program under Xvfb as a person would:
#   x_input.py :7 click X Y | dclick X Y | rclick X Y | key NAME (Return, ctrl+s) | type ASCII | sleep S ...
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6"); xt = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
d = ctypes.c_void_p(x11.XOpenDisplay(sys.argv[1].encode()))
def flush(): x11.XFlush(d); time.sleep(0.05)
def move(x, y): xt.XTestFakeMotionEvent(d, -1, int(x), int(y), 0); flush()
def button(b, n=1):
    for _ in range(n):
        xt.XTestFakeButtonEvent(d, b, 1, 0); flush(); xt.XTestFakeButtonEvent(d, b, 0, 0); flush()
def key(name):
    parts = name.split("+")
    codes = [x11.XKeysymToKeycode(d, x11.XStringToKeysym(p.encode())) for p in parts]
    for c in codes: xt.XTestFakeKeyEvent(d, c, 1, 0); flush()
    for c in reversed(codes): xt.XTestFakeKeyEvent(d, c, 0, 0); flush()
args = sys.argv[2:]
while args:
    cmd = args.pop(0)
    if cmd in ("click", "dclick", "rclick"):
        x, y = args.pop(0), args.pop(0); move(x, y)
        button(3 if cmd == "rclick" else 1, 2 if cmd == "dclick" else 1)
    elif cmd == "key": key(args.pop(0))
    elif cmd == "type":
        for ch in args.pop(0): key({" ": "space", ".": "period"}.get(ch, ch))
    elif cmd == "sleep": time.sleep(float(args.pop(0)))
    x11.XFlush(d)
