#!/usr/bin/env bash
# check-rules-planted.sh CHECK "QT_HEADER_DIR..." RULES_DIR
# Copies a rules folder, plants a widget include in it, and expects CHECK to
# fail on the copy (and to pass on the copy before the plant).
set -u
check=$1
header_dirs=$2
source=$3
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source" "$copy/rules"
rm -rf "$copy/rules/forms"
if ! "$check" - "$header_dirs" "$copy/rules" >/dev/null; then
    echo "the clean copy of $source already fails the check"
    exit 1
fi
printf '#include <QMessageBox>\n' >"$copy/rules/Planted.cpp"
if "$check" - "$header_dirs" "$copy/rules" >/dev/null; then
    echo "a planted <QMessageBox> went unnoticed"
    exit 1
fi
echo "the planted include was caught"
