#!/usr/bin/env python3
"""The desktop's recent files as GLib reads them, after the editor opened an object file:
the file is there for the program "voxtrel" with the object file's type, counted once per
open, and the entries another program wrote (through GLib itself) are all kept.

Usage: recent_files_check.py PATH-TO-VOXTREL
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

import ctypes
import ctypes.util

SQUARE = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n"


def wait_for(condition, what, timeout=30.0):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


class Bookmarks:
    """GLib's own reader and writer of the list (GBookmarkFile), called through ctypes."""
    glib = ctypes.CDLL(ctypes.util.find_library("glib-2.0") or "libglib-2.0.so.0")
    glib.g_bookmark_file_new.restype = ctypes.c_void_p
    S, U, P, E = ctypes.c_char_p, ctypes.c_uint, ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p)
    for name, args, result in [
            ("load_from_file", [S, E], ctypes.c_int),
            ("to_file", [S, E], ctypes.c_int),
            ("has_item", [S], ctypes.c_int),
            ("has_application", [S, S, E], ctypes.c_int),
            ("get_mime_type", [S, E], S),
            ("get_size", [], ctypes.c_int),
            ("set_mime_type", [S, S], None),
            ("add_application", [S, S, S], None),
            ("get_application_info",
             [S, S, ctypes.POINTER(S), ctypes.POINTER(U), ctypes.POINTER(P), E], ctypes.c_int)]:
        f = getattr(glib, "g_bookmark_file_" + name)
        f.argtypes = [ctypes.c_void_p] + args
        f.restype = result

    def __init__(self, path=None):
        self.book = self.glib.g_bookmark_file_new()
        if path is not None:
            error = ctypes.c_void_p()
            if not self.glib.g_bookmark_file_load_from_file(self.book, path.encode(),
                                                            ctypes.byref(error)):
                raise ValueError("GLib cannot read " + path)

    def save(self, path):
        assert self.glib.g_bookmark_file_to_file(self.book, path.encode(), None)

    def add(self, uri, mime, app, exe):
        self.glib.g_bookmark_file_set_mime_type(self.book, uri.encode(), mime.encode())
        self.glib.g_bookmark_file_add_application(self.book, uri.encode(), app.encode(),
                                                  exe.encode())

    def has(self, uri, app):
        return bool(self.glib.g_bookmark_file_has_item(self.book, uri.encode())) and bool(
            self.glib.g_bookmark_file_has_application(self.book, uri.encode(), app.encode(),
                                                      None))

    def count(self, uri, app):
        count = ctypes.c_uint()
        assert self.glib.g_bookmark_file_get_application_info(
            self.book, uri.encode(), app.encode(), None, ctypes.byref(count), None, None)
        return count.value

    def mime(self, uri):
        return self.glib.g_bookmark_file_get_mime_type(self.book, uri.encode(), None).decode()

    def size(self):
        return self.glib.g_bookmark_file_get_size(self.book)


def uri_of(path):
    return "file://" + urllib.parse.quote(path, safe="/!$&'()*+,;=:@")


def open_in_editor(editor, env, path, xbel, count):
    """Starts the editor on `path`, waits until the list counts the open, ends it by SIGTERM."""
    app = subprocess.Popen([editor, path], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        def counted():
            book = Bookmarks(xbel)
            uri = uri_of(path)
            return book.has(uri, "voxtrel") and book.count(uri, "voxtrel") == count
        wait_for(counted, "open %d of %s in the list" % (count, path))
    finally:
        app.send_signal(signal.SIGTERM)
        app.wait(timeout=30)
    return app.returncode


def main():
    editor = sys.argv[1]
    home = tempfile.mkdtemp(prefix="voxtrel-recent-")
    try:
        data = os.path.join(home, "data")
        os.makedirs(data)
        xbel = os.path.join(data, "recently-used.xbel")
        # Another program's entries, written by GLib.
        other = Bookmarks()
        for name in ["notes.txt", "photo.png"]:
            other.add(uri_of(os.path.join(home, name)), "text/plain", "gedit", "gedit %u")
        other.save(xbel)

        part = os.path.join(home, "a part & more.wox")
        with open(part, "w", newline="") as f:
            f.write(SQUARE)
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data,
                   XDG_STATE_HOME=os.path.join(home, "state"), LC_ALL="C.UTF-8")
        for count in [1, 2]:
            status = open_in_editor(editor, env, part, xbel, count)
            assert status == 0, "the editor ended with %d" % status

        book = Bookmarks(xbel)
        uri = uri_of(part)
        assert book.mime(uri) == "application/x-voxtrel-object", book.mime(uri)
        for name in ["notes.txt", "photo.png"]:
            kept = uri_of(os.path.join(home, name))
            assert book.has(kept, "gedit"), name + " lost"
            assert book.count(kept, "gedit") == 1, name + " changed"
        assert book.size() == 3, book.size()
        with open(os.path.join(home, "state", "voxtrel", "recent-files")) as f:
            assert f.read() == part + "\n"
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
