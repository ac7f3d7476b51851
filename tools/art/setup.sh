#!/usr/bin/env bash
# Installs what the art generator needs (Debian's Pillow and the IPA Gothic font).
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends python3-pil fonts-ipafont-gothic
/usr/bin/python3 -c "import PIL; print('Pillow', PIL.__version__)"
