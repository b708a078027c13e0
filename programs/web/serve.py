"""The page's tiny static server: serves one folder on 127.0.0.1 only, and prints its address.

    serve.py FOLDER PORT        (port 0: a free one)

Every answer says no-cache, so that a reload after a new build never mixes old and new files.
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or int(sys.argv[2]) > 65535:
        sys.exit("usage: serve.py FOLDER PORT")
    handler = functools.partial(PageHandler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    except OSError as error:
        sys.exit(f"cannot serve on 127.0.0.1 port {sys.argv[2]}: {error.strerror}")
    with server:
        print(f"Tarnwick is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
