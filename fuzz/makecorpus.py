#!/usr/bin/env python3
"""Writes the seed corpora (from the tests' fixtures) and the reproducers of mended faults.

fuzz/corpus/<name>/ and fuzz/regressions/<name>/ are kept in the repository; run this again
after changing the fixtures below. Files are named after their content's purpose.
"""
import os
import struct

top = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, filename, data):
    folder = os.path.join(top, kind, name)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, filename), "wb") as f:
        f.write(data)


def seeds(name, items):
    for i, data in enumerate(items, 1):
        write("corpus", name, "seed%02d" % i, data)


def bmpfile(width, height, bits, compression, palette, pixels):
    offset = 14 + 40 + len(palette) * 4
    b = b"BM" + struct.pack("<IIIIiiHHIIiiII", offset + len(pixels), 0, offset, 40, width, height,
                             1, bits, compression, len(pixels), 2835, 2835, len(palette), 0)
    for c in palette:
        b += bytes([(c >> 16) & 255, (c >> 8) & 255, c & 255, 0])
    return b + bytes(pixels)


palette = [0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF]
rle = [3, 1, 3, 2, 0, 0, 0, 3, 3, 4, 3, 0, 2, 2, 0, 0, 0, 2, 2, 0, 2, 4, 0, 1]

# ---- Seeds, from the tests' fixtures
flower = "X\nXAA\nXBB\nXCC\nXDD\nXEE\nXFF\n"
ring = "\n".join(["XAA", "XAB", "XBB", "XBC", "XCC", "XCD", "XDD", "XDE", "XEE", "XEF", "XFF", "XAF"])
seeds("gridimport", ["X\n", "X\nXA\n", flower, ring, "XA\nA2BWPK%80\nBVUJ\n",
                     "X\nWPK%80\nWSL%95\nA\n B\njunk\n", "X\nXAA\nWPK%100\nAAVQK%80\n",
                     "DVTL\nXA2VQJ%80\nXWPM%100\n", "x a2b w jm % 120\nCVOK %-5\nFAWSK%12x\n"])
seeds("gridstate", ["", "GGGGGG", "ABCDEF\nv,2,3\np,4,7", "K H 12 A", "01234567\nv,0,9\n/p,1,1",
                    "hkGAB77\nV,3,4\nP,5,63\nv,-1,2"])
seeds("undolist", ["\x00" + "2\nv1,1\nv2,2\n/v2,2\n", "\x00" + "10\nv3,0\nv3,-5\nv3,43\nv3,32767\nv9,1\nv-1,1\nv\n\np2,3\n/p2,3",
                   "\x01v1,1\nv2,2\np3,3\n/v1,1", "\x02" + "1,3,17\n2,5,8\n0,1,2\n9,4,4\n1,1,1\n1,2,2\n3,1,5\n4,2,6"])
seeds("lattice", ["XBBC", "A2BWPK%80", "XBVUJ", "AA:AF", "XB0C", "A2BWQL", " AB", "A2BWP%80",
                  "x a2b w jm % 120", "CVOK %-5", "FAWSK%12x", "X :AB", "ab :af", "A2B#W", "A2BV  ",
                  "AAB:AB", "B:BC", "C:CD", "A:D", "ABCDEF", "A9A3B2:EF"])
seeds("bmp", [bmpfile(6, 3, 8, 1, palette, rle),
              bmpfile(3, 2, 8, 0, palette, [1, 2, 3, 0, 4, 0, 1, 0]),
              bmpfile(2, 2, 24, 0, [], [0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0]),
              bmpfile(6, 3, 8, 1, palette, [7, 1, 0, 1]),
              bmpfile(6, 3, 8, 1, palette, [0, 7, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1]),
              bmpfile(3, -2, 8, 0, palette, [1, 2, 3, 0, 4, 0, 1, 0]),
              bmpfile(6, 3, 8, 1, palette, rle)[14:]])
seeds("commandline", ["", "   ", "killexe=ZEMU-old.exe", "a  b\tc", "\"C:/Program Files/z.exe\" x",
                      "a\"b c\"d", "\"\"", "a\\\\b", "a\\\"b", "\"a\\\\\" b", "\"a\"\"b\"", "$HOME `ls` ;|&"])
seeds("textfile", ["one\r\ntwo\r\n", "a\nb\rc\r\nd\n\re", "  spaced   \r\n\r\n\r\nlast", "nul\x00hidden\nnext",
                   "[section]\r\nkey=value\r\nn=-12\r\n", "\xe9t\xe9\r\n"])
seeds("keyvalue", ["a=1\nb=2\nA=3", "key= spaced value\nn=-2147483648\nm=99999999999",
                   "x=1,2,3\ny=\nz", "=empty\n a=1\nb==2"])
seeds("commatext", ["", "a", "a,b", "a,b,", " a,b, ", ",", "a,,b", "ab,cde,f", "12,-7,- 7,--7,12abc,abc,+5",
                    "b,a,C,\xe9,\xc9", "  a,b", "ab,b", "\xc9,x", "aa,b,ccc,"])
seeds("dates", ["\x00deb=2019, fin=2020", "\x00from=1999,until=1999", "\x00x=1", "\x0120231114",
                "\x0120000229", "\x0119991231", "\x01abcd0101", "\x0224-12-2023", "\x0201/02/2000",
                "\x03jj/mm/a4 xjsem xmois ss", "\x03Nov 14 2023", "\x03Feb  9 2024"])
seeds("filename", ["C:/dir/sub/name.ext", "C:\\dir\\name", "name.tar.gz", "/", "", "a:b/c.d", ".hidden",
                   "dir/", " spaced name .txt ", "//double//slash//x.y", "Z:"])
seeds("descramble", ["", "hello", "Bonjour tout le monde", "\xe9\xe8\xe0", "|a|b|c|d|e|f|g|h|", "0123456789abcdef"])
seeds("textbuf", ["\x05\x09abcabcabc\nBC\nxyz", "\x00\x00\nabc\n", "\xff\xff" + "aaaa\naa\naaaaaaaa",
                  "\x10\x80hello world\nO\n0", "\x40\x40 spaced \n \n"])


def textat(x, y, cx, align, height, text):
    return struct.pack(">iii", x, y, cx) + bytes([align, height]) + text


seeds("gditext", [textat(2, 2, 0, 0, 128 - 24, b"Rag 0123"), textat(20, 10, 0, 6, 128 + 12, b"x"),
                  textat(0, 0, 5, 1, 128 - 12, b"WW"), textat(10, 20, 0, 32 + 24, 100, b"\xe9\xe8")])

# ---- Reproducers of the mended faults
write("regressions", "dates", "yearoptions-millions", "\x00fin=999999")
write("regressions", "dates", "yearoptions-billions", "\x00deb=1,fin=2000000000")
write("regressions", "dates", "year-overflows-int", "\x00deb=2199,fin=99999999999999")
write("regressions", "lattice", "level-of-140000-minus-signs", "A2BWPK%" + "-" * 140001 + "5")
write("regressions", "gditext", "current-position-far-right", textat(0, 10, 0x7FFFFFF0, 1, 128 - 12, b"W"))
write("regressions", "gditext", "advance-past-the-range", textat(0, 10, (1 << 27) - 8, 1, 128 - 12, b"W" * 400))
write("regressions", "commatext", "item-past-32767", "a" * 40000 + ",b,c")
write("regressions", "commatext", "remove-after-32768-blanks", " " * 32768 + "a,b,")
write("regressions", "textbuf", "positions-past-32767", "\x05\x09" + "a" * 40000 + "b\nB\nxyz")
write("regressions", "textfile", "fifty-thousand-short-lines", "a\n" * 50000)
def runs(letter, n):
    """n times the letter, written in counted runs ("A9A3" for twelve)."""
    return "".join([letter + "9"] * (n // 9) + ([letter + str(n % 9)] if n % 9 else []))


write("regressions", "gridimport", "many-cells", "".join(runs("A", i // 80) + runs("B", i % 80) + "WPK\n"
                                                        for i in range(5000)))
write("regressions", "undolist", "history-past-32767-pushed", "\x01" + "v1,1\n" * 33000)
write("regressions", "undolist", "history-past-32767-imported", "\x00" + "40000\n" + "v2,2\n" * 33000)
