#!/bin/bash
# The options the program's --help names (the program's own, and each subcommand's), those of the
# manual page (its synopsis and its descriptions) and those bash completes are the same, and so
# are the values completed for an option whose values --help lists as words (a|b|c).
#   options-agree.sh TRIMENSA SOURCE_DIR
set -u
program=$1
source_dir=$2
failures=0
fail() {
    echo "options-agree: $*" >&2
    failures=$((failures + 1))
}

help=$("$program" --help) || { echo "options-agree: --help failed" >&2; exit 1; }
for subcommand in import export render measure; do
    [ "$("$program" $subcommand --help)" = "$help" ] || fail "$subcommand --help is not the usage"
done

# The options of a text: words that start with - or -- and a letter, one a line, sorted.
# A letter alone after - is an option where a blank, a comma or a bar follows it ("-o PICTURE",
# "-s, --size"), not in "from -z)".
options() {
    grep -oP '(?:^|(?<=[][ ,|(]))(--[a-z][a-z-]*|-[a-z](?=[] ,|]|$))' | sort -u
}

# The usage's parts: the program's own options, and each subcommand's, from its line on.
help_part() {
    case $1 in
    trimensa) sed -n '/^A keyboard-driven/,/^Subcommands/p' <<<"$help" ;;
    import) sed -n '/^  import /,/^  export /p' <<<"$help" | sed '$d' ;;
    export) sed -n '/^  export /,/^  render /p' <<<"$help" | sed '$d' ;;
    render) sed -n '/^  render /,/^  measure /p' <<<"$help" | sed '$d' ;;
    measure) sed -n '/^  measure /,/^Exit status/p' <<<"$help" ;;
    esac
}

# The manual with its font changes and escaped minus signs taken away.
manual=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$source_dir/doc/trimensa.1")
manual_synopsis() {
    local synopsis
    synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' <<<"$manual")
    case $1 in
    trimensa) sed -n '/^\.B trimensa$/,/^\.B trimensa import/p' <<<"$synopsis" | sed '$d'
        sed -n '/^\.B trimensa --help/,$p' <<<"$synopsis" ;;
    *) sed -n "/^\\.B trimensa $1/,/^\\.br/p" <<<"$synopsis" ;;
    esac
}
manual_description() {
    case $1 in
    trimensa) sed -n '/^\.SH OPTIONS/,/^\.SH SUBCOMMANDS/p' <<<"$manual" ;;
    import) sed -n '/^import MODEL FIGURE.FIG/,/^export FIGURE.FIG/p' <<<"$manual" | sed '$d' ;;
    export) sed -n '/^export FIGURE.FIG/,/^measure FIGURE.FIG/p' <<<"$manual" | sed '$d' ;;
    measure) sed -n '/^measure FIGURE.FIG/,/^render FIGURE.FIG/p' <<<"$manual" | sed '$d' ;;
    render) sed -n '/^render FIGURE.FIG/,/^\.SH DRIVES/p' <<<"$manual" ;;
    esac
}

# What the completion offers for the words given, the last one being completed.
completion=$(cat "$source_dir/desktop/trimensa.bash")
complete_words() {
    bash -c "$completion"'
        compopt() { :; }
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _trimensa
        printf "%s\n" "${COMPREPLY[@]}"' _ "$@"
}

# An option with a short form ("-r, --recursive") as its short form alone, for a synopsis that
# writes only that one.
aliases=$(grep -oP '(?<![a-z-])-[a-z], --[a-z][a-z-]*' <<<"$help" | sed 's/, / /')
short_forms() {
    local options
    options=$(cat)
    while read -r short long; do
        [ -n "$short" ] && options=$(sed "s/^$long\$/$short/" <<<"$options")
    done <<<"$aliases"
    sort -u <<<"$options"
}

same() {  # same WHAT EXPECTED GOT
    [ "$2" = "$3" ] && return
    fail "$1: $(diff <(echo "$2") <(echo "$3") | grep '^[<>]' | sed 's/^</lacks/; s/^>/has more:/' | tr '\n' ' ')"
}

for part in trimensa import export render measure; do
    # A subcommand's --help is the program's: not one of its options to list.
    if [ $part = trimensa ]; then
        words=(trimensa -)
        drop='^$'
    else
        words=(trimensa $part -)
        drop='^--help$'
    fi
    expected=$(help_part $part | options)
    [ -n "$expected" ] || fail "$part: no option found in --help"
    same "the manual's synopsis of $part" "$(short_forms <<<"$expected")" \
        "$(manual_synopsis $part | options | grep -v "$drop" | short_forms)"
    same "the manual's description of $part" "$expected" "$(manual_description $part | options | grep -v "$drop")"
    same "the completion of $part" "$expected" "$(complete_words "${words[@]}" | sort -u | grep -v "$drop")"

    # The values of options such as --up x|y|z|auto.
    while read -r option values; do
        [ -n "$option" ] || continue
        if [ $part = trimensa ]; then words=(trimensa "$option" ""); else words=(trimensa $part "$option" ""); fi
        same "the completion of $part $option" "$(tr '|' '\n' <<<"$values" | sort)" \
            "$(complete_words "${words[@]}" | sort)"
    done < <(help_part $part | grep -oE -- '--[a-z-]+ [a-z0-9]+(\|[a-z0-9]+)+' | sort -u)
done

[ $failures = 0 ] || exit 1
echo "options-agree: --help, the manual and the completion name the same options"
