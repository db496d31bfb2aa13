# SPDX-License-Identifier: BSL-1.0
# Folds an objdump -dr --no-show-raw-insn listing into one line per function:
#   name: insn ; insn ; ... ; ret
# Padding (nop and its long forms) is left out, and runs of blanks are folded.
# So is the call of Windows' stack probe, which a frame of over 4 KiB needs
# (an -O0 build's); every other relocation line is passed over.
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
/^\t+[0-9a-f]+: [A-Z0-9_]+\t___chkstk_ms$/ {
    sub(/( ; )?call [^;]*$/, "", body)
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
