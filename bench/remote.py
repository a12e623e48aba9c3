#!/usr/bin/env python3
"""Times scans of a tree over ssh to 127.0.0.1, against an sshd that it starts itself
(Debian's openssh-server, on a free port, with keys made for the run), warm cache.

    remote.py VARNELOK TREE [--runs N]

Compares, with the commands taking turns round after round:
  - varnelok --print --depth=0 ssh://USER@127.0.0.1:PORT/TREE (the remote scan read and
    shown here);
  - ssh ... varnelok --export=- TREE > /dev/null (the stream alone, nobody reading it);
  - ssh ... ncdu -o- TREE | ncdu -f- -o /dev/null (the way by hand with ncdu).
The targets: the remote scan at most 1.3 times the stream alone, and faster than ncdu's.
"""
import argparse
import getpass
import os
import shutil
import socket
import statistics
import subprocess
import tempfile
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_sshd(work, remote_path):
    for name in ("host", "user"):
        subprocess.check_call(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", os.path.join(work, name)])
    shutil.copy(os.path.join(work, "user.pub"), os.path.join(work, "authorized_keys"))
    port = free_port()
    with open(os.path.join(work, "sshd_config"), "w") as f:
        f.write(f"ListenAddress 127.0.0.1\nPort {port}\nHostKey {work}/host\nAuthorizedKeysFile {work}/authorized_keys\n"
                f"PidFile {work}/sshd.pid\nStrictModes no\nUsePAM no\nPermitRootLogin prohibit-password\n"
                f"PasswordAuthentication no\nKbdInteractiveAuthentication no\nSetEnv PATH={remote_path}\n")
    with open(os.path.join(work, "host.pub")) as f, open(os.path.join(work, "known_hosts"), "w") as known:
        known.write(f"[127.0.0.1]:{port} {f.read()}")
    with open(os.path.join(work, "ssh_config"), "w") as f:
        f.write(f"Host *\n  IdentityFile {work}/user\n  IdentitiesOnly yes\n  UserKnownHostsFile {work}/known_hosts\n"
                "  StrictHostKeyChecking yes\n  BatchMode yes\n  LogLevel ERROR\n")
    client = os.path.join(work, "client")
    os.mkdir(client)
    with open(os.path.join(client, "ssh"), "w") as f:
        f.write(f"#!/bin/sh\nexec /usr/bin/ssh -F '{work}/ssh_config' \"$@\"\n")
    os.chmod(os.path.join(client, "ssh"), 0o755)
    if os.geteuid() == 0:
        os.makedirs("/run/sshd", exist_ok=True)
    sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", os.path.join(work, "sshd_config")],
                            stderr=open(os.path.join(work, "sshd.log"), "w"))
    for _ in range(250):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return sshd, port, client
        except OSError:
            time.sleep(0.02)
    raise SystemExit("sshd did not start: " + open(os.path.join(work, "sshd.log")).read())


def wall(command, env):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null, stdin=subprocess.DEVNULL, env=env)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{command} failed with status {status}")
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    varnelok = os.path.abspath(args.varnelok)
    tree = os.path.abspath(args.tree)

    work = tempfile.mkdtemp(prefix="varnelok-remote-")
    remote_path = os.path.join(work, "bin")
    os.mkdir(remote_path)
    os.symlink(varnelok, os.path.join(remote_path, "varnelok"))
    if shutil.which("ncdu"):
        os.symlink(shutil.which("ncdu"), os.path.join(remote_path, "ncdu"))
    sshd, port, client = start_sshd(work, remote_path)
    try:
        env = dict(os.environ, PATH=client + ":" + os.environ["PATH"])
        ssh = f"ssh -p {port} 127.0.0.1"
        commands = {
            "remote scan": [varnelok, "--print", "--depth=0", f"ssh://{getpass.getuser()}@127.0.0.1:{port}{tree}"],
            "ssh varnelok --export=- > /dev/null": ["sh", "-c", f"{ssh} varnelok --export=- '{tree}' > /dev/null"],
        }
        if shutil.which("ncdu"):
            commands["ssh ncdu -o- | ncdu -f- -o /dev/null"] = [
                "sh", "-c", f"{ssh} ncdu -o- '{tree}' | ncdu -f- -o /dev/null"]
        for command in commands.values():
            wall(command, env)   # warm the cache and check that each runs
        times = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                times[name].append(wall(command, env))
        for name, runs in times.items():
            print(f"{name:40} median {statistics.median(runs):6.3f} s  fastest {min(runs):6.3f} s")
        ours = statistics.median(times["remote scan"])
        alone = statistics.median(times["ssh varnelok --export=- > /dev/null"])
        print(f"remote scan / stream alone: {ours / alone:.2f} (target at most 1.3)")
        if "ssh ncdu -o- | ncdu -f- -o /dev/null" in times:
            theirs = statistics.median(times["ssh ncdu -o- | ncdu -f- -o /dev/null"])
            print(f"remote scan / ncdu by hand: {ours / theirs:.2f} (target below 1)")
    finally:
        sshd.terminate()
        sshd.wait()
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
