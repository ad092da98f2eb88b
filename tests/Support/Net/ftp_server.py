#!/usr/bin/env python3
"""An FTP server for the FTP client's tests: one user, one home folder, 127.0.0.1 only.

It writes its port to --port-file once it listens and every command it receives, one a line,
to --log (a password is logged as the word PASS alone). Modes:
  (none)         plain FTP, no TLS offered
  --reject-stor  every STOR is refused with 552
  --throttle     uploads are read at 64 KiB/s (a test can cancel one midway); plain only
  --tls          TLS offered on ftp (AUTH TLS); with --implicit, TLS from the first byte
                 (ftps); --cert and --key name the server's certificate
It stops by itself after --lifetime seconds, whatever the test does.
"""

import argparse
import os
import signal
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--reject-stor", action="store_true")
    parser.add_argument("--throttle", action="store_true")
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--implicit", action="store_true")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    base = FTPHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        base = TLS_FTPHandler

    log = open(args.log, "a", buffering=1)

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            log.write("PASS\n" if cmd == "PASS" else line + "\n")
            if args.reject_stor and cmd == "STOR":
                self.respond("552 Storage allocation exceeded.")
                return
            super().pre_process_command(line, cmd, arg)

        if args.implicit:
            def handle(self):
                # TLS from the first byte: the banner goes out over the secured connection.
                self.secure_connection(self.ssl_context)
                super().handle()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elradfmw")
    Handler.authorizer = authorizer
    Handler.banner = "tonewell test server"
    Handler.permit_foreign_addresses = False
    if args.tls:
        class DataHandler(TLS_DTPHandler):
            # libcurl starts TLS on a data connection as soon as it is open, before its STOR;
            # pyftpdlib would take that early data for a closed connection.
            def readable(self):
                if self._ssl_requested and not self._ssl_established:
                    return True
                return super().readable()

        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.dtp_handler = DataHandler
    if args.throttle:
        class Throttled(ThrottledDTPHandler):
            read_limit = 64 * 1024

        Handler.dtp_handler = Throttled

    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 16
    port = server.socket.getsockname()[1]
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as f:
        f.write("%d\n" % port)
    os.replace(temporary, args.port_file)

    signal.signal(signal.SIGTERM, lambda *_: server.close_all())
    timer = threading.Timer(args.lifetime, lambda: os.kill(os.getpid(), signal.SIGTERM))
    timer.daemon = True
    timer.start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
