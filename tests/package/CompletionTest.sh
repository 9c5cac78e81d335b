#!/bin/bash
# The bash completion of snapshot and explore, loaded as bash-completion
# loads it, on command lines split into words as bash splits them (a colon is
# a word of its own): each case is the words, then the completions expected.
#   CompletionTest.sh BASH_COMPLETION COMPLETION_FILE
set -u
# shellcheck disable=SC1090
source "$1" || exit 1
# shellcheck disable=SC1090
source "$2" || exit 1

# Outside a completion bash refuses compopt; what it sets is not tested.
compopt() { :; }

failures=0
# expect "WANTED" WORD...: completes the last word of the line.
expect() {
    local wanted=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_LINE=${COMP_LINE// : /:}
    COMP_LINE=${COMP_LINE// :/:}
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _fixfractals "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got="${COMPREPLY[*]}"
    if [ "$got" != "$wanted" ]; then
        echo "$COMP_LINE: completed to '$got', not '$wanted'"
        failures=$((failures + 1))
    fi
}

expect "--version --view" snapshot --v
expect "--deepen" explore --d
expect "plasma" explore pl
expect "zsqr zsqrim zsqrtan" snapshot zs
expect "zsqr: zsqrim: zsqrtan:" snapshot --view zs
expect "colours=fire" snapshot --view zsqr : colours=f
expect "colours=ramp colours=fire colours=ice colours=grey colours=stretch" explore --view zsqr : colours=
expect "centre= cap= colours= cloud=" snapshot --view zsqr : c
expect "width=" snapshot -q --view zsqr : centre=1+0i : w
# explore has no --list; snapshot has no --deepen.
expect "" explore --li
expect "" snapshot --dee

[ "$failures" -eq 0 ]
