#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program on a real X server: start it in the lessons folder,
# click the title, see the main menu, click "Close", and expect the process
# to end with exit status 0.
# Usage: e2e_menu.sh PROGRAM LESSONS   (starts its own Xvfb)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$here/../tools/xvfb" "$0" "$@"
fi
# shellcheck source=tests/e2e_x11_lib.sh
source "$here/e2e_x11_lib.sh"

e2e_start_program "$1" "$2"
entry=$(e2e_wait_window "$e2e_program" 614 512)
e2e_expect_place "the entry screen" e2e_geometry "$entry" "346 111 614 512"
e2e_click_in "$entry" 300 250    # the title
menu=$(e2e_wait_window "$e2e_program" 695 453)
# No window manager: no frame, so the window's place is its client area's.
e2e_expect_place "the menu" e2e_geometry "$menu" "325 156 695 453"
e2e_click_in "$menu" 640 440    # "Close"
e2e_expect_exit_0 "$e2e_program"
