#!/usr/bin/python3
"""Cuts the caption face out of the installed Japanese interface face and writes it as C++.

    make_caption_face.py FACE_FILE FACE_INDEX OUT.cpp SOURCE...

The face keeps the glyphs of printable ASCII, of Latin-1 (so fontconfig counts it as a Latin face
and Qt shares one engine of it among the scripts of a caption) and of every other character the
SOURCE files hold, with their layout tables, hints and metrics; it is renamed, so it never
stands in for the face it was cut from.
"""
import sys
from io import BytesIO

from fontTools import subset

FAMILY = "Koraven Captions"
POSTSCRIPT = "KoravenCaptions-Regular"


def characters_of(sources):
    text = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for source in sources:
        with open(source, encoding="utf-8") as f:
            text |= {c for c in f.read() if ord(c) >= 0x80}
    return "".join(sorted(text))


def rename(font):
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = FAMILY
        elif record.nameID in (3, 4):
            record.string = FAMILY + " Regular"
        elif record.nameID == 6:
            record.string = POSTSCRIPT
    cff = font["CFF "].cff
    top = cff[cff.fontNames[0]]
    top.FullName = FAMILY + " Regular"
    top.FamilyName = FAMILY
    cff.fontNames = [POSTSCRIPT]


def main():
    face_file, face_index, out, *sources = sys.argv[1:]
    options = subset.Options()
    options.font_number = int(face_index)
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = subset.load_font(face_file, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=characters_of(sources))
    cutter.subset(font)
    rename(font)
    buffer = BytesIO()
    font.save(buffer)
    data = buffer.getvalue()
    lines = [", ".join(str(b) for b in data[i:i + 24]) for i in range(0, len(data), 24)]
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made at build time by tools/caption_face/make_caption_face.py; do not edit.\n")
        f.write('#include "app/caption_face_data.h"\n\nnamespace koraven::app {\n\n')
        f.write("alignas(16) const unsigned char captionFaceFile[] = {\n")
        f.write(",\n".join(lines))
        f.write("};\nconst std::size_t captionFaceFileSize = sizeof captionFaceFile;\n\n}  // namespace koraven::app\n")


if __name__ == "__main__":
    main()
