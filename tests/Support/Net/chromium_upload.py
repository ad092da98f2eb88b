#!/usr/bin/python3
"""Sends one song to the upload page the way a user does: Debian's headless Chromium opens
the address, the file goes into the "song" input and START TRANSFER is pressed. Exits 0 once
the page has come back after the transfer, 77 when the browser or its driver is missing."""

import sys


def main():
    if len(sys.argv) != 3:
        print("usage: chromium_upload.py URL FILE", file=sys.stderr)
        return 2
    url, song = sys.argv[1], sys.argv[2]
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support import expected_conditions
        from selenium.webdriver.support.ui import WebDriverWait
    except ImportError as error:
        print(f"python3-selenium is missing: {error}", file=sys.stderr)
        return 77

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except Exception as error:  # the driver or the browser is not installed
        print(f"chromium or chromium-driver is missing: {error}", file=sys.stderr)
        return 77
    try:
        driver.set_page_load_timeout(50)
        driver.get(url)
        driver.find_element(By.ID, "song").send_keys(song)
        old_form = driver.find_element(By.ID, "form1")
        driver.find_element(By.ID, "transfer").click()
        # The server answers the post with the page again: the old form goes stale then.
        WebDriverWait(driver, 50).until(expected_conditions.staleness_of(old_form))
        WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.ID, "form1")))
        return 0
    finally:
        driver.quit()


if __name__ == "__main__":
    sys.exit(main())
