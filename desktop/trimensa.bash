# bash completion for trimensa: its options, its subcommands and the files each takes.

_trimensa_files() {
    # Files with one of the endings (a pattern such as 'fig|FIG'), and folders to go into.
    local IFS=$'\n' ending="$1"
    local -a found
    if [[ -n $ending ]]; then
        found=($(compgen -f -- "$cur" | grep -iE "\.($ending)\$"))
    else
        found=($(compgen -f -- "$cur"))
    fi
    COMPREPLY+=("${found[@]}" $(compgen -d -S / -- "$cur"))
    compopt -o nospace -o filenames 2>/dev/null
}

_trimensa() {
    local cur prev words cword
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    COMPREPLY=()
    local models='obj|stl|ply|off|gltf|glb|3ds|dae|zae|fbx|3mf|amf'
    # The options that shape a model's figure, taken by import and by render.
    local model_options='--keep-units --up --z-up --flat-angle --no-simplify'
    local subcommand=""
    ((cword > 1)) && subcommand=${words[1]}

    case $subcommand in
    import)
        case $prev in
        --up) COMPREPLY=($(compgen -W 'x y z auto' -- "$cur")); return ;;
        --size | --flat-angle) return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--size $model_options --force --help" -- "$cur"))
        elif ((cword == 2)); then
            _trimensa_files "$models"
        else
            _trimensa_files 'fig'
        fi
        return
        ;;
    export)
        case $prev in
        --units) COMPREPLY=($(compgen -W 'mm' -- "$cur")); return ;;
        --struts | --node | --segments | --size) return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--force --struts --node --segments --units --size
                --true-scale --help' -- "$cur"))
        elif ((cword == 2)); then
            _trimensa_files 'fig'
        else
            _trimensa_files 'obj|stl|3mf'
        fi
        return
        ;;
    measure)
        case $prev in
        --units) COMPREPLY=($(compgen -W 'mm' -- "$cur")); return ;;
        --line | --size) return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--line --all --units --size --true-scale --help' -- "$cur"))
        elif ((cword == 2)); then
            _trimensa_files 'fig'
        fi
        return
        ;;
    render)
        case $prev in
        --axis) COMPREPLY=($(compgen -W 'x y z' -- "$cur")); return ;;
        --up) COMPREPLY=($(compgen -W 'x y z auto' -- "$cur")); return ;;
        --format) COMPREPLY=($(compgen -W 'png svg gif' -- "$cur")); return ;;
        --units) COMPREPLY=($(compgen -W 'mm in' -- "$cur")); return ;;
        --page) COMPREPLY=($(compgen -W 'a4 a3 letter' -- "$cur")); return ;;
        --rotate) COMPREPLY=($(compgen -W 'X: Y: Z:' -- "$cur")); compopt -o nospace; return ;;
        -o | --output) _trimensa_files 'png|svg|gif'; return ;;
        --eye) COMPREPLY=($(compgen -W 'left right' -- "$cur")); return ;;
        --contact-sheet) _trimensa_files 'png'; return ;;
        --each)
            COMPREPLY=($(compgen -d -S / -- "$cur"))
            compopt -o nospace -o filenames 2>/dev/null
            return
            ;;
        --eye-separation | -j | --jobs) return ;;
        --scale | --background | --zoom | -s | --size | --turntable | --fps | --margin) return ;;
        --model-size | --flat-angle) return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "-o --output --rotate --scale --background --zoom -s --size
                --no-legends --turntable --axis --fps --format --units --page --margin
                --hidden-lines --model-size $model_options --anaglyph --eye-separation --eye
                --each -r --recursive -j --jobs --contact-sheet --help" -- "$cur"))
        elif [[ ${words[*]} == *" --each "* ]]; then
            # The folder of models and the folder of their pictures.
            COMPREPLY=($(compgen -d -S / -- "$cur"))
            compopt -o nospace -o filenames 2>/dev/null
        elif ((cword == 2)); then
            _trimensa_files "fig|$models"
        else
            _trimensa_files 'png|svg|gif'
        fi
        return
        ;;
    esac

    case $prev in
    --frontend) COMPREPLY=($(compgen -W 'sdl term script' -- "$cur")); return ;;
    --script) _trimensa_files ''; return ;;
    --dump) COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; return ;;
    --write-protect) COMPREPLY=($(compgen -W 'A B C D' -- "$cur")); return ;;
    --graphics) COMPREPLY=($(compgen -W 'auto sixel kitty braille' -- "$cur")); return ;;
    --drive)
        COMPREPLY=($(compgen -W 'A= B= C= D=' -- "$cur"))
        compopt -o nospace 2>/dev/null
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--frontend --script --dump --drive --write-protect --mute
            --stretch --graphics --help --version' -- "$cur"))
    elif ((cword == 1)); then
        COMPREPLY=($(compgen -W 'import export render measure' -- "$cur"))
        _trimensa_files 'fig'
    else
        _trimensa_files 'fig'
    fi
}

complete -F _trimensa trimensa
