"""Reads a DXF file with ezdxf and prints its version, layers and entities, one a line."""
import sys

import ezdxf


def number(value):
    return str(int(value)) if float(value).is_integer() else str(value)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("VERSION", doc.dxfversion, "ERRORS", len(auditor.errors))
    for layer in doc.layers:
        print("LAYER", layer.dxf.name, layer.dxf.color)
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("LINE", e.dxf.layer, *(number(v) for v in (s.x, s.y, t.x, t.y)))
        elif kind == "POINT":
            p = e.dxf.location
            print("POINT", e.dxf.layer, number(p.x), number(p.y))
        elif kind == "TEXT":
            p = e.dxf.insert
            print("TEXT", e.dxf.layer, number(p.x), number(p.y), number(e.dxf.height), e.dxf.text)
        else:
            print("OTHER", kind)


if __name__ == "__main__":
    main(sys.argv[1])
