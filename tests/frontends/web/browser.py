"""The one way the page's tests and benchmark start Chromium: found on the PATH (or named by
$CHROMIUM and $CHROMEDRIVER), headless, with nothing of its own reaching for the network, and
without its sandbox only when run as root, where Chromium refuses to start with it."""

import os
import shutil

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
DRIVER = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"

QUIET = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-extensions"]


def options(*arguments):
    chosen = Options()
    chosen.binary_location = CHROMIUM
    for argument in QUIET + list(arguments):
        chosen.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        chosen.add_argument("--no-sandbox")
    return chosen


def start(chosen):
    return webdriver.Chrome(service=Service(DRIVER), options=chosen)
