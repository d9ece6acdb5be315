# bash completion for morvanta and quendra, the two editions of the calendar designer.
# Installed once under each program's name, so that bash-completion loads it on demand.
# shellcheck shell=bash

_kal_designer()
{
    # _init_completion fills all four, words and cword for its own use.
    # shellcheck disable=SC2034
    local cur prev words cword
    _init_completion || return

    case $prev in
        --layout)
            mapfile -t COMPREPLY < <(compgen -W '1 2 3 4 5 8 9 10' -- "$cur")
            return
            ;;
        --printer)
            mapfile -t COMPREPLY < <(compgen -W 'system pdf' -- "$cur")
            return
            ;;
        --zoom)
            mapfile -t COMPREPLY < <(compgen -W '1 2 3' -- "$cur")
            return
            ;;
        --state)
            mapfile -t COMPREPLY < <(compgen -W 'BW BY BE BB HB HH HE MV NI NW RP SL SN ST SH TH' \
                -- "${cur^^}")
            return
            ;;
        --pdf-dir)
            _filedir -d
            return
            ;;
        --export)
            _filedir '@(pdf|png)'
            return
            ;;
        --import)
            _filedir '@(vcf|ics)'
            return
            ;;
        --ics)
            _filedir ics
            return
            ;;
        --year | --copies | --page)
            # A number the user types.
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--list --print --export --test-corner --import
            --ics --check --help -h --year --layout --copies --state --page --zoom --printer
            --pdf-dir' -- "$cur")
        return
    fi
    _filedir kal
} &&
    complete -F _kal_designer morvanta quendra
