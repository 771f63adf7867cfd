"""A real SMTP server on loopback for the mail tests (aiosmtpd).

    smtp_peer.py --mode plain|starttls|implicit --host H --port P --cert C
                 --key K --out DIR [--user U --password W]

Prints "READY <port>" once it listens and serves until its standard input
closes. Every message it takes is written to DIR as <n>.json: the envelope,
whether the session was encrypted, the log-in used, and the message as
Python's own mail parser reads it (headers, text body, attachments with
their bytes in base64). Every AUTH attempt is appended to DIR/auth.jsonl.
"""
import argparse
import base64
import email
import email.policy
import json
import logging
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def parse_message(raw):
    """The parts of a message as an independent reader sees them."""
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out = {"headers": [[k, str(v)] for k, v in msg.items()], "body": None, "attachments": []}
    for part in msg.walk():
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            data = part.get_payload(decode=True) or b""
            out["attachments"].append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(data).decode("ascii"),
            })
        elif part.get_content_type() == "text/plain" and out["body"] is None:
            # Line ends as text, whatever the wire used.
            out["body"] = part.get_content().replace("\r\n", "\n")
    return out


class Recorder:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "encrypted": session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "message": parse_message(envelope.original_content or envelope.content),
        }
        path = os.path.join(self.out, "%d.json" % self.count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 Message accepted for delivery"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mode", required=True, choices=["plain", "starttls", "implicit"])
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--out", required=True)
    ap.add_argument("--user", default="mailer")
    ap.add_argument("--password", default="s3cret")
    a = ap.parse_args()
    # The refusals the tests provoke are expected: keep their tracebacks quiet.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.user \
            and auth_data.password.decode() == a.password
        encrypted = session.ssl is not None or a.mode == "implicit"
        with open(os.path.join(a.out, "auth.jsonl"), "a") as f:
            f.write(json.dumps({"mechanism": mechanism, "encrypted": encrypted, "ok": ok}) + "\n")
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    context = None
    if a.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.cert, a.key)
    kwargs = dict(hostname=a.host, port=a.port, authenticator=authenticator, auth_required=False,
                  decode_data=False, enable_SMTPUTF8=True)
    if a.mode == "starttls":
        kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    elif a.mode == "implicit":
        kwargs.update(ssl_context=context, auth_require_tls=False)
    else:
        # Offers AUTH without any encryption, so a client that would log in
        # in the clear shows itself in auth.jsonl.
        kwargs.update(auth_require_tls=False)

    if a.port == 0:
        import socket
        s = socket.socket()
        s.bind((a.host, 0))
        kwargs["port"] = s.getsockname()[1]
        s.close()
    controller = Controller(Recorder(a.out), **kwargs)
    controller.start()
    print("READY %d" % kwargs["port"], flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
