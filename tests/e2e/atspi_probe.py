"""What a program offers over AT-SPI, for the end-to-end scripts: its objects by role and name,
their actions. Every wait polls until the scripts' deadline."""
import os
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

DEADLINE_SECONDS = float(os.environ.get('E2E_DEADLINE_SECONDS', '30'))


def fail(message):
    print(f'{os.path.basename(sys.argv[0])}: {message}', file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Calls probe every 50 ms until it gives something true, and returns that."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        try:
            found = probe()
        except gi.repository.GLib.Error:
            found = None  # the object went away or its program is still building it
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f'gave up after {DEADLINE_SECONDS:g} s waiting for {what}')
        time.sleep(0.05)


def application(pid):
    """The accessible application of process pid, once it is on the bus."""
    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_for(f'process {pid} on the accessibility bus', find)


def descendants(root):
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(root, role, name=None):
    return [o for o in descendants(root) if o.get_role_name() == role and (name is None or o.get_name() == name)]


def wait_for_object(root, role, name):
    return wait_for(f"a {role} named '{name}'", lambda: next(iter(find_all(root, role, name)), None))


def showing(obj):
    return obj.get_state_set().contains(Atspi.StateType.SHOWING)


def actions(obj):
    action = obj.get_action_iface()
    return [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []


def do_action(obj, name):
    """Runs the object's action of that name; the program answers before the action's work ends."""
    names = actions(obj)
    if name not in names:
        fail(f"'{obj.get_name()}' ({obj.get_role_name()}) has no action '{name}', only {names}")
    if not obj.get_action_iface().do_action(names.index(name)):
        fail(f"'{obj.get_name()}' refused its action '{name}'")
