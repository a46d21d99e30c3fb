#!/usr/bin/env bash
# Renders the three man pages that help2man wrote from the programs' --help and checks that
# they read as a man page should: every section there, the synopsis the usage line, the
# options and each example on lines of their own, and no page naming itself under SEE ALSO.
#   man_test.sh BUILD-DIRECTORY
set -euo pipefail
man_dir=$1/man
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in featherly featherly-query featherly-books; do
    page=$man_dir/$program.1.gz
    [ -s "$page" ] || fail "$page is missing"
    text=$(MANWIDTH=100 man -l "$page" 2>/dev/null | col -b)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$program(1) has no $section section"
    done
    # The synopsis is the usage line, starting with the program's name.
    synopsis=$(sed -n '/^SYNOPSIS$/{n;p;}' <<<"$text")
    [[ $synopsis =~ ^\ +$program\  ]] || fail "$program(1): the synopsis is '$synopsis'"
    for option in --help --version; do
        grep -Eq "^ +$option( |$)" <<<"$text" || fail "$program(1) does not list $option"
    done
    # Each example is a line of its own that starts with the program's name.
    examples=$(sed -n '/^EXAMPLES$/,/^[A-Z]/p' <<<"$text" | grep -cE "^ {7}$program( |$)" || true)
    [ "$examples" -ge 1 ] || fail "$program(1): no example on a line of its own"
    if grep -Eq "^ {7}$program .* $program " <<<"$text"; then
        fail "$program(1): two examples run together on one line"
    fi
    see_also=$(sed -n '/^SEE ALSO$/,/^[A-Z]/p' <<<"$text")
    if grep -q "\b$program(1)" <<<"$see_also"; then fail "$program(1) refers to itself"; fi
done
echo "man page test passed"
