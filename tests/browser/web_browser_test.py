"""selvatrix-web in headless Chromium through WebDriver, as a pupil and a
teacher use it, on a school imported and a round opened by selvatrix-tool:
the slip's link, confirming, choosing, saving, the receipt, reloading;
keyboard only; the teacher's new code; after round close, the allocation and
round publish, the result page. Every page is checked by axe-core in the
same browser (no serious findings) and shot at 390 and 1280 px wide into the
artefact folder.

Usage: web_browser_test.py SELVATRIX_WEB SELVATRIX_TOOL AXE_JS ARTEFACT_DIR
Exit 77 (skipped) only where Chromium, its driver or Selenium is missing."""
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.support.ui import Select
    from selenium.common.exceptions import WebDriverException
except ImportError:
    print("SKIP: python3-selenium is not installed (make deps-test installs it)")
    sys.exit(77)
for program in (CHROMIUM, CHROMEDRIVER):
    if not os.path.exists(program):
        print(f"SKIP: {program} is missing (make deps-test installs chromium and chromium-driver)")
        sys.exit(77)

web, tool, axe_path, artefacts = sys.argv[1:5]
shutil.rmtree(artefacts, ignore_errors=True)
os.makedirs(artefacts)
if not os.path.isfile(axe_path):
    sys.exit(f"web_browser: no axe-core at {axe_path}; `make axe-core` fetches it")
with open(axe_path, encoding="utf-8") as f:
    AXE = f.read()

shot_number = 0


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, root, port):
        self.log = open(os.path.join(artefacts, "selvatrix-web.log"), "a")
        env = dict(os.environ, SELVATRIX_ROOT=root)
        self.process = subprocess.Popen([web], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        for _ in range(200):
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=1)
                return
            except OSError:
                if self.process.poll() is not None:
                    raise AssertionError("selvatrix-web ended at its start; see selvatrix-web.log")
                time.sleep(0.05)
        raise AssertionError("selvatrix-web does not answer")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        assert self.process.wait(timeout=10) == 0, "selvatrix-web did not end with 0 on SIGTERM"


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--window-size=390,844", "--lang=de"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_page_load_timeout(20)
    driver.set_script_timeout(30)
    return driver


def check_page(driver, name):
    """Shots at both widths; axe-core; readable on a phone without zooming."""
    global shot_number
    shot_number += 1
    problems = []
    for width in (390, 1280):
        driver.set_window_size(width, 900)
        if width == 390:
            scroll_width = driver.execute_script("return document.documentElement.scrollWidth")
            if scroll_width > 390:
                problems.append(f"{name}: {scroll_width} px wide on a 390 px phone")
        driver.save_screenshot(os.path.join(artefacts, f"{shot_number:02d}-{name}-{width}.png"))
    driver.set_window_size(390, 844)
    assert driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == "de", name
    small = driver.execute_script(
        "return [...document.querySelectorAll('p,li,label,td,th,button,input,select,a,h1,h2,h3')]"
        ".filter(e => parseFloat(getComputedStyle(e).fontSize) < 16).map(e => e.tagName + ':' + e.textContent)")
    if small:
        problems.append(f"{name}: text below 16 px: {small}")
    targets = driver.execute_script(
        "return [...document.querySelectorAll('button,input:not([type=hidden]):not([type=checkbox]),select')]"
        ".filter(e => e.getBoundingClientRect().height < 44).map(e => e.outerHTML.slice(0, 80))")
    if targets:
        problems.append(f"{name}: touch targets below 44 px: {targets}")
    driver.execute_script(AXE)
    violations = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']})"
        ".then(r => done(r.violations.map(v => ({id: v.id, impact: v.impact, help: v.help,"
        " nodes: v.nodes.map(n => n.html).slice(0, 3)}))))"
        ".catch(e => done([{id: 'axe-failed', impact: 'critical', help: String(e), nodes: []}]));")
    for violation in violations:
        if violation["impact"] in ("serious", "critical"):
            problems.append(f"{name}: axe {violation['impact']} {violation['id']}: {violation['help']} "
                            f"{violation['nodes']}")
    assert not problems, "\n".join(problems)


def body_text(driver):
    return re.sub(r"\s+", " ", driver.find_element(By.TAG_NAME, "body").text)


def expect_text(driver, text):
    """Waits (at most 10 s) for the text: a click's page may still be loading."""
    for _ in range(100):
        try:
            if text in body_text(driver):
                return
        except WebDriverException:
            pass
        time.sleep(0.1)
    raise AssertionError(f"not on the page {driver.current_url}: {text!r}\npage: {body_text(driver)}")


def log_in_by_form(driver, base, code):
    driver.get(base + "/")
    field = driver.find_element(By.ID, "code")
    field.send_keys(code)
    field.send_keys(Keys.ENTER)


def run_tool(root, *args):
    done = subprocess.run([tool, *args], env=dict(os.environ, SELVATRIX_ROOT=root), capture_output=True, text=True)
    assert done.returncode == 0, f"selvatrix-tool {' '.join(args)}: {done.stdout}{done.stderr}"
    return done.stdout


def make_root(root):
    """The drive root as SELVA-TRIX's first start makes it: no tool makes one."""
    for folder in ("A/DATEN", "C", "LPT1"):
        os.makedirs(os.path.join(root, folder))
    with open(os.path.join(root, "A", "PROFIL.DAT"), "wb") as f:
        f.write("A:\\DATEN\\\r\nSELVA-TRIX - Kursplaner für die Projektwoche\r\n 5 \r\n 13 \r\n".encode("cp437"))


def open_round(work, root, port):
    """A small school imported, the round opened; the codes by name from the
    slips' text, and the teacher code from what round open printed."""
    students = os.path.join(work, "schueler.csv")
    projects = os.path.join(work, "projekte.csv")
    with open(students, "w", encoding="utf-8") as f:
        f.write("Mustermann;Max;7b\nMusterfrau;Erika;7b\nYilmaz;Ali;9a\n")
    with open(projects, "w", encoding="utf-8") as f:
        f.write("Töpfern;Frau Kaya;5;13;2;3\n<script>alert(1)</script>;Herr Ö & Co;5;13;1;20\n"
                "Schach;Herr Lasker;9;10;1;10\nTheater;Frau Weigel;5;13;1;12\n")
    make_root(root)
    run_tool(root, "import", "projects", projects)
    run_tool(root, "import", "students", students)
    opened = run_tool(root, "round", "open", "--all", "--deadline", "2099-12-31 18:00",
                      "--listen", f"127.0.0.1:{port}")
    token = re.search(r"mit dem Lehrer-Code (\S+)", opened)[1]
    slips = re.search(r"und LPT1\\(.+?\.txt)$", opened, re.M)[1]
    with open(os.path.join(root, "LPT1", slips), encoding="utf-8") as f:
        text = f.read()
    codes = dict(re.findall(r"^Name: +(.+?)\s*$\n^Klasse:.*$\n^Dein Code: +(\S+)", text, re.M))
    assert len(codes) == 3, text
    return codes, token


def main():
    work = tempfile.mkdtemp(prefix="selvatrix-web-browser-")
    root = os.path.join(work, "root")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    names, token = open_round(work, root, port)
    codes = {1: names["Max Mustermann"], 2: names["Erika Musterfrau"], 3: names["Ali Yilmaz"]}
    server = Server(root, port)
    driver = chromium(os.path.join(work, "profile"))
    try:
        # The slip's QR link logs in; the code leaves the address bar.
        driver.get(f"{base}/?code={codes[1]}")
        assert driver.current_url == base + "/", driver.current_url
        expect_text(driver, "Du bist Max Mustermann, 7b. Stimmt das?")
        check_page(driver, "bestaetigen")
        driver.find_element(By.XPATH, "//button[normalize-space()='Ja, das bin ich']").click()
        expect_text(driver, "Früh wählen bringt keinen Vorteil")
        expect_text(driver, "2 – <script>alert(1)</script>")
        check_page(driver, "wuensche")
        for choice, project in ((1, "4"), (2, "1"), (3, "2")):
            Select(driver.find_element(By.ID, f"wunsch{choice}")).select_by_value(project)
        driver.find_element(By.XPATH, "//button[normalize-space()='Wünsche speichern']").click()
        expect_text(driver, "Gespeichert um ")
        expect_text(driver, "1. Wunsch: 4 – Theater 2. Wunsch: 1 – Töpfern")
        check_page(driver, "quittung")
        driver.refresh()
        expect_text(driver, "Gespeichert um ")
        driver.get(base + "/")
        chosen = [Select(driver.find_element(By.ID, f"wunsch{c}")).first_selected_option.get_attribute("value")
                  for c in (1, 2, 3)]
        assert chosen == ["4", "1", "2"], chosen

        # Keyboard only: Tab to the code field, type, Enter; Tab to "Ja", Enter.
        driver.delete_all_cookies()
        driver.get(base + "/")
        check_page(driver, "code")
        ActionChains(driver).send_keys(Keys.TAB).perform()
        assert driver.switch_to.active_element.get_attribute("id") == "code"
        ActionChains(driver).send_keys(codes[3].lower(), Keys.ENTER).perform()
        expect_text(driver, "Du bist Ali Yilmaz, 9a. Stimmt das?")
        ActionChains(driver).send_keys(Keys.TAB).perform()
        assert driver.switch_to.active_element.text == "Ja, das bin ich"
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        expect_text(driver, "Deine drei Wünsche")

        # A wrong code.
        driver.delete_all_cookies()
        log_in_by_form(driver, base, "ZZZZ-ZZZZ")
        expect_text(driver, "Diesen Code gibt es nicht. Bitte genau abtippen – es gibt kein I, O, 0 oder 1.")
        check_page(driver, "falscher-code")

        # The teacher replaces Erika's lost slip.
        driver.delete_all_cookies()
        driver.get(base + "/lehrer")
        check_page(driver, "lehrer-anmelden")
        field = driver.find_element(By.ID, "schluessel")
        field.send_keys(token)
        field.send_keys(Keys.ENTER)
        expect_text(driver, "7b: 1 von 2 gewählt Es fehlen: Erika Musterfrau")
        check_page(driver, "lehrer")
        Select(driver.find_element(By.ID, "schueler")).select_by_value("2")
        driver.find_element(By.XPATH, "//button[normalize-space()='Neuen Code erzeugen']").click()
        expect_text(driver, "Neuer Code für Erika Musterfrau, 7b: ")
        found = re.search(r"Neuer Code für Erika Musterfrau, 7b: ([A-Z2-9]{4}-[A-Z2-9]{4})", body_text(driver))
        assert found, body_text(driver)
        check_page(driver, "lehrer-neuer-code")
        new_code = found[1]
        driver.refresh()
        assert new_code not in body_text(driver), "the new code is shown twice"
        driver.delete_all_cookies()
        log_in_by_form(driver, base, codes[2])
        expect_text(driver, "Diesen Code gibt es nicht.")
        log_in_by_form(driver, base, new_code)
        expect_text(driver, "Du bist Erika Musterfrau, 7b. Stimmt das?")

        # The round closed, the allocation made, the result published: each
        # student sees his project with his code.
        server.stop()
        run_tool(root, "round", "close")
        run_tool(root, "optimum", "--write", "--yes")
        run_tool(root, "round", "publish")
        server = Server(root, port)
        # Max is placed; Erika, without wishes, is not.
        for code, name, shown in ((codes[1], "Max Mustermann", r"Dein Projekt: \d+ – .+ \(Leitung: .+\)"),
                                  (new_code, "Erika Musterfrau",
                                   r"Du hast noch kein Projekt; bitte melde dich bei deiner Lehrkraft\.")):
            driver.delete_all_cookies()
            driver.get(f"{base}/?code={code}")
            expect_text(driver, f"Du bist {name}, 7b. Stimmt das?")
            driver.find_element(By.XPATH, "//button[normalize-space()='Ja, das bin ich']").click()
            expect_text(driver, "Dein Projekt")
            assert re.search(shown, body_text(driver)), body_text(driver)
            check_page(driver, "ergebnis-" + name.split()[0].lower())
    except BaseException:
        driver.save_screenshot(os.path.join(artefacts, "failure-390.png"))
        driver.set_window_size(1280, 900)
        driver.save_screenshot(os.path.join(artefacts, "failure-1280.png"))
        print(f"FAIL at {driver.current_url}; screenshots in {artefacts}")
        raise
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"web_browser: passed; screenshots in {artefacts}")


main()
