# Checks for the shell tests, sourced: `check DESCRIPTION COMMAND...` runs the
# command, prints "ok - ..." or "not ok - ..." and counts the failures.
failures=0
check() {
    local description=$1
    shift
    if "$@"; then
        echo "ok - $description"
    else
        echo "not ok - $description"
        failures=$((failures + 1))
    fi
}
