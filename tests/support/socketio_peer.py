#!/usr/bin/python3
"""An independent Socket.IO server for the socket tests (python-socketio on aiohttp).

Listens on 127.0.0.1 on a free port and prints that port on the first line of stdout. Exits
when stdin closes. Options: --ping-interval SECONDS, --ping-timeout SECONDS.

Control API (JSON bodies):
  GET  /control/state     {"connections": [{"sid", "query", "authorization", "auth",
                           "connected"}...]} in connection order
  POST /control/emit      {"event": name, "args": [...]} to every connected client
  POST /control/raw       {"data": text}: an Engine.IO message "4" + text, unchecked
  POST /control/drop      aborts every connection's TCP transport (no close packets)
  POST /control/freeze    the server stops writing to (and closing) every connection
  POST /control/refuse    {"message": text}: the next namespace connect is refused
"""
import argparse
import asyncio
import socket
import sys

import socketio
from aiohttp import web

parser = argparse.ArgumentParser()
parser.add_argument("--ping-interval", type=float, default=25)
parser.add_argument("--ping-timeout", type=float, default=20)
options = parser.parse_args()

sio = socketio.AsyncServer(async_mode="aiohttp", ping_interval=options.ping_interval,
                           ping_timeout=options.ping_timeout, logger=False,
                           engineio_logger=False)
app = web.Application()
sio.attach(app)

connections = []     # every namespace connect, in order
transports = {}      # sid -> the connection's TCP transport
refuse_next = []     # messages for refusals still to come


@sio.event
async def connect(sid, environ, auth):
    request = environ["aiohttp.request"]
    record = {
        "sid": sid,
        "query": {key: value for key, value in request.query.items()},
        "authorization": request.headers.get("Authorization"),
        "auth": auth,
        "connected": True,
    }
    connections.append(record)
    if refuse_next:
        record["connected"] = False
        raise socketio.exceptions.ConnectionRefusedError(refuse_next.pop(0))
    transports[sid] = request.transport


@sio.event
async def disconnect(sid):
    transports.pop(sid, None)
    for record in connections:
        if record["sid"] == sid:
            record["connected"] = False


def connected_sids():
    return [r["sid"] for r in connections if r["connected"]]


async def state(request):
    return web.json_response({"connections": connections})


async def emit(request):
    body = await request.json()
    args = body.get("args", [])
    data = tuple(args) if len(args) != 1 else args[0]
    if not args:
        data = None
    for sid in connected_sids():
        await sio.emit(body["event"], data, to=sid)
    return web.json_response({"sent": len(connected_sids())})


async def raw(request):
    body = await request.json()
    for sid in connected_sids():
        await sio.eio.send(sio.manager.eio_sid_from_sid(sid, "/"), body["data"])
    return web.json_response({"sent": len(connected_sids())})


async def drop(request):
    count = 0
    for sid in connected_sids():
        transport = transports.get(sid)
        if transport is not None:
            transport.abort()
            count += 1
    return web.json_response({"dropped": count})


async def freeze(request):
    count = 0
    for sid in connected_sids():
        transport = transports.get(sid)
        if transport is not None:
            transport.write = lambda data: None
            transport.writelines = lambda data: None
            transport.write_eof = lambda: None
            transport.close = lambda: None
            transport.abort = lambda: None
            count += 1
    return web.json_response({"frozen": count})


async def refuse(request):
    body = await request.json()
    refuse_next.append(body.get("message", "refused"))
    return web.json_response({})


app.router.add_get("/control/state", state)
app.router.add_post("/control/emit", emit)
app.router.add_post("/control/raw", raw)
app.router.add_post("/control/drop", drop)
app.router.add_post("/control/freeze", freeze)
app.router.add_post("/control/refuse", refuse)


async def main():
    runner = web.AppRunner(app)
    await runner.setup()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    site = web.SockSite(runner, listener)
    await site.start()
    print(listener.getsockname()[1], flush=True)
    # Runs until the test closes our stdin (or ends the process).
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)
    await runner.cleanup()


asyncio.run(main())
