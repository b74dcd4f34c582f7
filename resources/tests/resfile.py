"""Readers for compiled resources: .res files, the resource tree of a COFF object, and the
VS_VERSIONINFO tree inside a version resource."""

import struct

RT_ICON = 3
RT_BITMAP = 2
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


def _align4(offset):
    return (offset + 3) & ~3


def _utf16z(data, offset):
    """A NUL-terminated UTF-16LE string and the offset just past its terminator."""
    end = offset
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def _name_or_ordinal(data, offset):
    if data[offset:offset + 2] == b"\xff\xff":
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    return _utf16z(data, offset)


def read_res(data):
    """{(type, name): bytes} for every resource; types and names are ints or str."""
    resources = {}
    offset = 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        kind, at = _name_or_ordinal(data, offset + 8)
        name, _ = _name_or_ordinal(data, at)
        body = data[offset + header_size:offset + header_size + data_size]
        # A .res file opens with an empty entry that only marks the format.
        if not (kind == 0 and data_size == 0):
            if (kind, name) in resources:
                raise ValueError("resource %r %r appears twice" % (kind, name))
            resources[(kind, name)] = body
        offset = _align4(offset + header_size + data_size)
    return resources


def read_coff_resource_languages(data):
    """{(type, name): [language, ...]} from the .rsrc section of a COFF object file.

    Converting an object back to .res loses the language of each resource, so the languages
    are read from the object's own type / name / language directory tree.
    """
    _, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, 0)
    table = 20 + optional_size
    rsrc = None
    for i in range(sections):
        name, _, _, raw_size, raw_at = struct.unpack_from("<8sIIII", data, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            rsrc = data[raw_at:raw_at + raw_size]
    if rsrc is None:
        raise ValueError("the object has no .rsrc section")

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", rsrc, offset + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", rsrc, offset + 16 + 8 * i)
            if key & 0x80000000:
                length = struct.unpack_from("<H", rsrc, key & 0x7FFFFFFF)[0]
                start = (key & 0x7FFFFFFF) + 2
                key = rsrc[start:start + 2 * length].decode("utf-16-le")
            yield key, target & 0x7FFFFFFF

    languages = {}
    for kind, names_at in entries(0):
        for name, languages_at in entries(names_at):
            languages[(kind, name)] = [language for language, _ in entries(languages_at)]
    return languages


def read_group_icon(data):
    """The entries of an RT_GROUP_ICON directory."""
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError("not an icon group")
    entries = []
    for i in range(count):
        width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        entries.append(dict(width=width or 256, height=height or 256, colours=colours, planes=planes,
                            bits=bits, size=size, id=icon_id))
    return entries


def read_version_node(data, offset=0):
    """One node of a VS_VERSIONINFO tree: key, type (1 text, 0 binary), value and children."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    key, at = _utf16z(data, offset + 6)
    at = _align4(at)
    # Text values count UTF-16 units including the terminator, binary ones count bytes.
    value_bytes = value_length * 2 if kind == 1 else value_length
    raw = data[at:at + value_bytes]
    value = raw.decode("utf-16-le").rstrip("\0") if kind == 1 else raw
    children = []
    child = _align4(at + value_bytes)
    end = offset + length
    while child < end:
        node = read_version_node(data, child)
        children.append(node)
        child = _align4(child + node["length"])
    return dict(key=key, type=kind, value=value, children=children, length=length)


def child(node, key):
    matches = [c for c in node["children"] if c["key"] == key]
    if len(matches) != 1:
        raise KeyError("%d children named %r under %r" % (len(matches), key, node["key"]))
    return matches[0]
