# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DIN=… -DOUT=… -DPROJECT_VERSION=… -DZULI_RELEASE_DATE=… -P fill_in.cmake: a translated
# manual page with its version and date filled in.
configure_file(${IN} ${OUT} @ONLY)
