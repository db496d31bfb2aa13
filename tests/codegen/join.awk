# Folds an objdump -d --no-show-raw-insn listing into one line per function:
#   name: insn ; insn ; ... ; ret
# Padding (nop and its long forms) is left out, and runs of blanks are folded.
function flush() {
    if (name != "")
        print name ":" body
    name = ""
    body = ""
}
/^[0-9a-f]+ <[^>]+>:$/ {
    flush()
    name = $2
    gsub(/[<>:]/, "", name)
    next
}
/^ *[0-9a-f]+:\t/ {
    insn = substr($0, index($0, "\t") + 1)
    gsub(/[ \t]+/, " ", insn)
    sub(/ *(#|\/\/).*$/, "", insn)
    sub(/ $/, "", insn)
    if (insn ~ /^((data16|cs|ds) )*(nop|xchg %ax,%ax)/ || insn == "")
        next
    body = body (body == "" ? " " : " ; ") insn
}
END { flush() }
