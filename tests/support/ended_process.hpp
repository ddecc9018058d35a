// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A process that has ended and been reaped: its number names what a process cut short left behind.
#include <sys/wait.h>
#include <unistd.h>

inline pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
