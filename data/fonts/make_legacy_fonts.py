#!/usr/bin/env python3
"""Makes the legacy Vietnamese display fonts from a free font.

Each font is the source font whole (same glyphs, same glyph numbers, same hinting) under the
family name the programs ask for, with a character map that puts at each byte of its 8-bit set,
taken as its Windows-1252 character, the glyph of the letter that byte stands for. Which byte is
which letter comes from the engine's letter tables (the letter_export program), never from here.

In VNI-WIN and VietWare-X most marked letters are a base byte and a mark byte. A mark byte gets
a new glyph with zero advance whose outline sits over the preceding base, and a composition
rule (ccmp, applied by every shaping engine) turns each base + mark pair of the tables into the
precomposed letter's own glyph, so "a" + mark draws exactly what the precomposed letter draws.

usage: make_legacy_fonts.py LETTERS SERIF.ttf SANS.ttf OUTPUT_DIR
"""

import copy
import os
import sys

from fontTools.otlLib.builder import buildLigatureSubstSubtable
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otTables as ot
from fontTools.ttLib.tables._g_l_y_f import Glyph

# family name, file, source ("serif" or "sans"), set name as the letter tables print it
FONTS = [
    (".VnTime", "vntime.ttf", "serif", "TCVN3"),
    (".VnArial", "vnarial.ttf", "sans", "TCVN3"),
    ("Tcvnssfont", "tcvnssfont.ttf", "sans", "TCVN3"),
    ("VNI-Times", "vni-times.ttf", "serif", "VNI-WIN"),
    ("VNtimes new roman", "vntimes-new-roman.ttf", "serif", "VietWare-X"),
]

USE_MY_METRICS = 0x0200


def read_letters(path):
    """{set name: [(chars, letter)]} in table order, chars and letter as code points."""
    letters = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0] == "byte":
                continue
            cut = fields.index("=")
            chars = tuple(int(x, 16) for x in fields[1:cut])
            if len(fields) != cut + 2:
                raise SystemExit(f"make_legacy_fonts: a letter of more than one unit: {line}")
            letter = int(fields[cut + 1], 16)
            letters.setdefault(fields[0], []).append((chars, letter))
    return letters


def rename(font, family):
    postscript = "".join(c for c in family if c.isalnum() or c in "-.")
    values = {1: family, 2: "Regular", 3: postscript + "-Regular", 4: family, 6: postscript,
              16: family, 17: "Regular"}
    name = font["name"]
    name.names = [r for r in name.names if r.nameID not in values and r.nameID != 18]
    for name_id, value in values.items():
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)


class Builder:
    def __init__(self, font):
        self.font = font
        self.glyf = font["glyf"]
        self.hmtx = font["hmtx"]
        self.source_cmap = font.getBestCmap()
        self.cmap = {}       # 1252 character -> glyph name
        self.ligatures = {}  # (base glyph, mark glyph) -> letter glyph

    def glyph_of(self, code_point):
        return self.source_cmap[code_point]

    def base_glyph(self, char):
        return self.cmap.get(char) or self.glyph_of(char)

    def add_mark(self, mark_char, base, letter):
        """A zero-advance glyph for mark_char: the letter's outline without its base, moved
        back by the base's advance so that it lands over the preceding base."""
        name = "vnmark.%04X" % mark_char
        if name in self.glyf.glyphs:
            return name
        letter_glyph = self.glyf[letter]
        components = []
        if letter_glyph.isComposite():
            components = [copy.deepcopy(c) for c in letter_glyph.components]
            base_parts = {base}
            base_source = self.glyf[base]
            if base_source.isComposite():
                base_parts.add(base_source.components[0].glyphName)
            for i, c in enumerate(components):
                if c.glyphName in base_parts:
                    del components[i]
                    break
        advance = self.hmtx[base][0]
        glyph = Glyph()
        if components:
            for c in components:
                c.x -= advance
                c.flags &= ~USE_MY_METRICS
            glyph.components = components
            glyph.numberOfContours = -1
        else:
            print(f"make_legacy_fonts: no mark outline for {mark_char:04X}", file=sys.stderr)
            glyph.numberOfContours = 0
        order = self.font.getGlyphOrder() + [name]
        self.font.setGlyphOrder(order)
        self.glyf.glyphOrder = order
        self.glyf.glyphs[name] = glyph
        glyph.recalcBounds(self.glyf)
        self.hmtx[name] = (0, getattr(glyph, "xMin", 0))
        return name

    def add_letters(self, letters):
        for chars, letter in letters:
            if len(chars) == 1:
                self.cmap.setdefault(chars[0], self.glyph_of(letter))
        for chars, letter in letters:
            if len(chars) == 2:
                base = self.base_glyph(chars[0])
                mark = self.add_mark(chars[1], base, self.glyph_of(letter))
                self.cmap.setdefault(chars[1], mark)
                self.ligatures.setdefault((base, mark), self.glyph_of(letter))
            elif len(chars) > 2:
                raise SystemExit(f"make_legacy_fonts: letter of {len(chars)} bytes")

    def finish(self):
        # Text engines hide the soft hyphen (U+00AD, a letter byte of TCVN3): the letters of
        # the bytes A0-FF also sit at U+F000 + byte, where the programs draw that character.
        for char, glyph in list(self.cmap.items()):
            if 0xA0 <= char <= 0xFF:
                self.cmap[0xF000 + char] = glyph
        for table in self.font["cmap"].tables:
            if table.isUnicode() and table.format in (4, 12):
                table.cmap.update(self.cmap)
        if not self.ligatures:
            return
        gsub = self.font["GSUB"].table
        lookup = ot.Lookup()
        lookup.LookupType = 4
        lookup.LookupFlag = 0
        lookup.SubTable = [buildLigatureSubstSubtable(
            {pair: letter for pair, letter in self.ligatures.items()})]
        lookup.SubTableCount = 1
        gsub.LookupList.Lookup.append(lookup)
        gsub.LookupList.LookupCount = len(gsub.LookupList.Lookup)
        index = gsub.LookupList.LookupCount - 1
        found = False
        for record in gsub.FeatureList.FeatureRecord:
            if record.FeatureTag == "ccmp":
                record.Feature.LookupListIndex.append(index)
                record.Feature.LookupCount = len(record.Feature.LookupListIndex)
                found = True
        if not found:
            raise SystemExit("make_legacy_fonts: the source font has no ccmp feature")


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    letters = read_letters(argv[1])
    sources = {"serif": argv[2], "sans": argv[3]}
    os.makedirs(argv[4], exist_ok=True)
    for family, file_name, source, set_name in FONTS:
        if set_name not in letters:
            raise SystemExit(f"make_legacy_fonts: no letters of {set_name}")
        font = TTFont(sources[source])
        builder = Builder(font)
        builder.add_letters(letters[set_name])
        builder.finish()
        rename(font, family)
        target = os.path.join(argv[4], file_name)
        font.save(target + ".tmp")
        os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main(sys.argv)
