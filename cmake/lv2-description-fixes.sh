#!/bin/sh
# Mends two things in the description JUCE's LV2 client writes into the bundle's dsp.ttl:
# - the scale points of a choice parameter are written as normalised values 0..1 while the
#   parameter's range is in its own units (Rate 0..6), so hosts would label and set the wrong
#   choice: point k of n becomes minimum + k (maximum - minimum) / (n - 1);
# - an empty vendor e-mail is written as foaf:mbox <>, which hosts read as the file's own address:
#   the line is dropped.
#   lv2-description-fixes.sh BUNDLE_DIR
set -eu
ttl="$1/dsp.ttl"
awk '
BEGIN { RS = "" }
/lv2:scalePoint/ && match($0, /lv2:minimum [-+0-9.e]+/) {
    minimum = substr($0, RSTART + 12, RLENGTH - 12) + 0
    match($0, /lv2:maximum [-+0-9.e]+/)
    maximum = substr($0, RSTART + 12, RLENGTH - 12) + 0
    if (minimum != 0 || maximum != 1) {
        count = gsub(/rdf:value /, "&")
        rest = $0
        out = ""
        for (k = 0; count > 1 && match(rest, /rdf:value [-+0-9.e]+/); ++k) {
            out = out substr(rest, 1, RSTART - 1) sprintf("rdf:value %.9g", minimum + k * (maximum - minimum) / (count - 1))
            rest = substr(rest, RSTART + RLENGTH)
        }
        $0 = out rest
    }
}
{
    gsub(/\n[ \t]*foaf:mbox <> ;/, "")
    printf "%s%s", (NR > 1 ? "\n\n" : ""), $0
}
END { printf "\n" }
' "$ttl" > "$ttl.tmp"
mv "$ttl.tmp" "$ttl"
