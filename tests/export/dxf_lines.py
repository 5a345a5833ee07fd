"""Reads a DXF file with ezdxf and prints what a CAD user measures in it, one a line: the
line types with their dash patterns, each layer's line type, and each LINE's layer, length and
ends, rounded to a thousandth."""
import math
import sys

import ezdxf


def number(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def main(path):
    doc = ezdxf.readfile(path)
    print("ERRORS", len(doc.audit().errors))
    for linetype in doc.linetypes:
        pattern = [tag.value for tag in linetype.pattern_tags.tags if tag.code == 49]
        print("LTYPE", linetype.dxf.name, *(number(v) for v in pattern))
    for layer in doc.layers:
        print("LAYER", layer.dxf.name, layer.dxf.linetype)
    for e in doc.modelspace().query("LINE"):
        s, t = e.dxf.start, e.dxf.end
        print("LINE", e.dxf.layer, number(math.dist((s.x, s.y), (t.x, t.y))),
              *(number(v) for v in (s.x, s.y, t.x, t.y)))


if __name__ == "__main__":
    main(sys.argv[1])
