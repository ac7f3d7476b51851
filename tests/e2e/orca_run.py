#!/usr/bin/python3
"""Runs the Orca screen reader for a test: no speech synthesizer, no key echo,
everything it would say written to a debug log, one line at a time.

usage: orca_run.py <debug log>

Started from Orca's own modules rather than its launcher, which would refuse
to run beside another user's Orca (and whose --replace ends every Orca on the
machine). The process keeps the name python3. End it with SIGTERM.
"""
import sys

from orca import debug


def main():
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    # Line-buffered: a step's speech is in the file as soon as it is said.
    debug.debugFile = open(sys.argv[1], "w", buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(None, {"enableKeyEcho": False, "enableSpeech": True,
                            "speechServerFactory": "", "enableSound": False})
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
