#!/usr/bin/env bash
# check-rules.sh LINKS_FILE "QT_HEADER_DIR..." RULES_DIR...
#
# Fails when a rules target links Qt Widgets, Qt PrintSupport or one of our
# widget libraries (LINKS_FILE: "target: every library it reaches"), or when
# a rules file (outside forms/) includes a Widgets/PrintSupport header, a
# header of a forms/ folder, or the messenger: rules answer with an outcome
# and leave showing it to the form.
set -u
links=$1
header_dirs=$2
shift 2
status=0

if [ -n "$links" ] && [ "$links" != "-" ]; then
    while IFS= read -r line; do
        target=${line%%:*}
        reached=" ${line#*:} "
        for bad in Qt6::Widgets Qt6::PrintSupport hypos_grid hypos_report hypos_shell; do
            case "$reached" in
            *" $bad "*) echo "$target links $bad"; status=1 ;;
            esac
        done
        if grep -q -E ' hypos_[a-z_]+_forms ' <<<"$reached"; then
            echo "$target links a forms target:$(grep -o -E ' hypos_[a-z_]+_forms' <<<"$reached" | tr -d '\n')"
            status=1
        fi
    done <"$links"
fi

patterns=$(mktemp)
trap 'rm -f "$patterns"' EXIT
for dir in $header_dirs; do
    module=$(basename "$dir")
    ls "$dir" | sed -e "s|.*|<&>|p" -e "s|^<|<$module/|" >>"$patterns"
done
printf '<QtWidgets>\n<QtPrintSupport>\n' >>"$patterns"

for dir in "$@"; do
    while IFS= read -r -d '' file; do
        includes=$(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file")
        [ -n "$includes" ] || continue
        widget=$(grep -o -E '<[^>]+>' <<<"$includes" | grep -x -F -f "$patterns" | head -n 3)
        # Headers of forms/ folders and of our widget libraries.
        own=$(grep -o -E '"([^"]*/forms/[^"]*|grid/[^r"][^"]*|report/[^"]*|shell/[^"]*)"' <<<"$includes" | head -n 3)
        # The messenger's seam lives in the kit; everywhere else a rule
        # answers with an outcome instead of a message.
        case "$file" in
        */src/kit/*) ;;
        *) own="$own $(grep -o -F '"kit/Messenger.h"' <<<"$includes")" ;;
        esac
        own=$(echo $own)
        if [ -n "$widget$own" ]; then
            echo "$file includes $(echo $widget $own)"
            status=1
        fi
    done < <(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/forms/*' -print0)
done

[ $status -eq 0 ] && echo "rules targets and files are free of widgets"
exit $status
