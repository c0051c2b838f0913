"""What Chromium and WebKitGTK share: a W3C WebDriver session through
Selenium, with the keyboard and the mouse of its actions."""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

# Each name as keys held down in turn, the last one pressed.
_KEYS = {"Space": [Keys.SPACE], "Enter": [Keys.ENTER], "Tab": [Keys.TAB], "Shift+Tab": [Keys.SHIFT, Keys.TAB]}


class SeleniumBrowser:
    def __init__(self, driver):
        self.driver = driver
        # A promise returned by a script is awaited; the longest a case waits.
        self.driver.set_script_timeout(60)

    def get(self, url):
        self.driver.get(url)

    def new_tab(self):
        """Goes on in a fresh tab, and closes the one before."""
        before = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        fresh = self.driver.current_window_handle
        self.driver.switch_to.window(before)
        self.driver.close()
        self.driver.switch_to.window(fresh)

    def refresh(self):
        self.driver.refresh()

    @property
    def title(self):
        return self.driver.title

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    def screenshot(self, path):
        if not self.driver.save_screenshot(path):
            raise RuntimeError("%s gave no screenshot" % self.engine)

    def key(self, name):
        *held, pressed = _KEYS[name]
        actions = ActionChains(self.driver)
        for k in held:
            actions.key_down(k)
        actions.send_keys(pressed)
        for k in reversed(held):
            actions.key_up(k)
        actions.perform()

    def click(self, selector):
        self.driver.find_element("css selector", selector).click()

    def drag(self, x, y, steps):
        """Presses the mouse at (x, y) of the page, moves it by each step in
        turn and lets go."""
        actions = ActionBuilder(self.driver)
        pointer = actions.pointer_action
        pointer.move_to_location(x, y)
        pointer.pointer_down()
        for dx, dy in steps:
            pointer.move_by(dx, dy)
        pointer.pointer_up()
        actions.perform()

    def quit(self):
        self.driver.quit()
