#!/usr/bin/env python3
"""Writes the legacy cloud-snapshot fixtures (binary record streams, MS-NRBF) that the
profile tests and the snapshot fuzzer start from, and docs/legacy-snapshots.md, which lists
every byte of each one with its meaning. Run from anywhere; it rewrites both outputs."""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "platform" / "services" / "snapshots"
CORPUS = ROOT / "fuzz" / "corpus" / "snapshot"
DOC = ROOT / "docs" / "legacy-snapshots.md"

LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
MSCORLIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
STRING_LIST = f"System.Collections.Generic.List`1[[System.String, {MSCORLIB}]]"
INT_LIST = f"System.Collections.Generic.List`1[[System.Int32, {MSCORLIB}]]"
INT32 = 8  # primitive type Int32


class Stream:
    """Bytes with a note for each piece, for the byte-by-byte listing."""

    def __init__(self):
        self.parts = []

    def add(self, data, note):
        self.parts.append((bytes(data), note))

    def byte(self, value, note):
        self.add([value], note)

    def int32(self, value, note):
        self.add(struct.pack("<i", value), f"{note} = {value}")

    def text(self, value, note):
        data = value.encode("utf-8")
        assert len(data) < 128, "one length byte is enough for the fixtures"
        self.add([len(data)], f"{note}: length {len(data)}")
        self.add(data, f'{note}: "{value}"')

    def header(self, root):
        self.byte(0x00, "record SerializedStreamHeader")
        self.int32(root, "root id")
        self.int32(-1, "header id")
        self.int32(1, "major version")
        self.int32(0, "minor version")

    def library(self, library_id, name):
        self.byte(0x0C, "record BinaryLibrary")
        self.int32(library_id, "library id")
        self.text(name, "library name")

    def string_object(self, object_id, value):
        self.byte(0x06, "record BinaryObjectString")
        self.int32(object_id, "object id")
        self.text(value, "value")

    def reference(self, object_id):
        self.byte(0x09, "record MemberReference")
        self.int32(object_id, "id of the record referred to")

    def null(self):
        self.byte(0x0A, "record ObjectNull")

    def class_with_types(self, object_id, name, members, library_id=None):
        """members: (name, binary type, additional info) with info a primitive type, a
        class name text or None."""
        self.byte(0x05 if library_id is not None else 0x04,
                  "record ClassWithMembersAndTypes" if library_id is not None
                  else "record SystemClassWithMembersAndTypes")
        self.int32(object_id, "object id")
        self.text(name, "class name")
        self.int32(len(members), "member count")
        for member, _, _ in members:
            self.text(member, "member name")
        for member, binary_type, _ in members:
            self.byte(binary_type, f"binary type of {member}")
        for member, binary_type, info in members:
            if binary_type in (0, 7):
                self.byte(info, f"primitive type of {member} (Int32)")
            elif binary_type == 3:
                self.text(info, f"class of {member}")
        if library_id is not None:
            self.int32(library_id, "library id")

    def class_with_id(self, object_id, metadata_id):
        self.byte(0x01, "record ClassWithId")
        self.int32(object_id, "object id")
        self.int32(metadata_id, "id of the class whose layout it shares")

    def list_values(self, items_id, size, note):
        self.reference(items_id)
        self.int32(size, f"{note}._size")
        self.int32(size, f"{note}._version")

    def int_array(self, object_id, values, length):
        self.byte(0x0F, "record ArraySinglePrimitive")
        self.int32(object_id, "object id")
        self.int32(length, "length")
        self.byte(INT32, "element type (Int32)")
        for value in values + [0] * (length - len(values)):
            self.int32(value, "element")

    def string_array_head(self, object_id, length):
        self.byte(0x11, "record ArraySingleString")
        self.int32(object_id, "object id")
        self.int32(length, "length")

    def end(self):
        self.byte(0x0B, "record MessageEnd")

    def data(self):
        return b"".join(data for data, _ in self.parts)


def bundle_members(name_of, friends_type, unlocks_type):
    strings = (1, None)
    ints = (0, INT32)
    kinds = {"Filename": strings, "Username": strings, "Kills": ints, "Headshots": ints,
             "Deaths": ints, "Score": ints, "CapturedFlags": ints, "Friends": friends_type,
             "Server": strings, "WeaponUnlocks": unlocks_type, "AttachUnlocks": unlocks_type,
             "AmmoUnlocks": unlocks_type}
    return [(name_of(field), kind, info) for field, (kind, info) in kinds.items()]


def generic_lists():
    """Plain field names; the lists as generic lists whose arrays have spare capacity."""
    s = Stream()
    s.header(1)
    s.library(2, LIBRARY)
    s.class_with_types(1, "SaveDataBundle",
                       bundle_members(lambda f: f, (3, STRING_LIST), (3, INT_LIST)), library_id=2)
    s.string_object(3, "Default")
    s.string_object(4, "Quill")
    for field, value in (("Kills", 25), ("Headshots", 7), ("Deaths", 40), ("Score", 1500),
                         ("CapturedFlags", 2)):
        s.int32(value, field)
    s.reference(5)
    s.string_object(6, "eu")
    s.reference(7)
    s.reference(8)
    s.reference(9)
    s.class_with_types(5, STRING_LIST, [("_items", 6, None), ("_size", 0, INT32), ("_version", 0, INT32)])
    s.list_values(10, 2, "Friends")
    s.class_with_types(7, INT_LIST, [("_items", 7, INT32), ("_size", 0, INT32), ("_version", 0, INT32)])
    s.list_values(11, 2, "WeaponUnlocks")
    s.class_with_id(8, 7)
    s.list_values(12, 1, "AttachUnlocks")
    s.class_with_id(9, 7)
    s.list_values(13, 0, "AmmoUnlocks")
    s.string_array_head(10, 4)
    s.string_object(14, "ada")
    s.string_object(15, "bo")
    s.byte(0x0D, "record ObjectNullMultiple256")
    s.byte(2, "null count")
    s.int_array(11, [101, 102], 4)
    s.int_array(12, [7], 4)
    s.int_array(13, [], 0)
    s.end()
    return s


def property_arrays():
    """Property backing fields; the lists as plain arrays; a null text, a repeated text and
    a negative statistic, as a damaged older release could leave them."""
    s = Stream()
    s.header(1)
    s.library(2, LIBRARY)
    s.class_with_types(1, "Quillfen.SaveDataBundle",
                       bundle_members(lambda f: f"<{f}>k__BackingField", (6, None), (7, INT32)),
                       library_id=2)
    s.string_object(3, "Slot2")
    s.string_object(4, "Fen")
    for field, value in (("Kills", 3), ("Headshots", 0), ("Deaths", -3), ("Score", 90),
                         ("CapturedFlags", 0)):
        s.int32(value, field)
    s.reference(5)
    s.null()
    s.null()
    s.reference(6)
    s.reference(7)
    s.string_array_head(5, 3)
    s.string_object(8, "x")
    s.reference(4)
    s.null()
    s.int_array(6, [4, 9], 2)
    s.int_array(7, [2], 1)
    s.end()
    return s


FIXTURES_MADE = {
    "generic_lists.bin": (generic_lists, "Plain field names, generic lists (`List<string>`, "
                          "`List<int>`, the last two sharing one class layout), arrays with spare capacity."),
    "property_arrays.bin": (property_arrays, "Property backing-field names, plain arrays, a null "
                            "`Server`, a friend name that refers back to the `Username` text, a null "
                            "friend, a null weapon list and `Deaths` of -3."),
}


def listing(stream):
    rows = ["| offset | bytes | meaning |", "|---:|---|---|"]
    offset = 0
    for data, note in stream.parts:
        shown = " ".join(f"{b:02x}" for b in data)
        if len(data) > 12:
            shown = " ".join(f"{b:02x}" for b in data[:12]) + f" … ({len(data)} bytes)"
        rows.append(f"| {offset} | `{shown}` | {note.replace('|', '&#124;')} |")
        offset += len(data)
    return "\n".join(rows)


def main():
    FIXTURES.mkdir(parents=True, exist_ok=True)
    CORPUS.mkdir(parents=True, exist_ok=True)
    doc = ["# Legacy cloud snapshots",
           "",
           "Releases before the JSON profile kept the cloud snapshot as a binary record stream",
           "(the published MS-NRBF format): one object with the profile's fields. The game only",
           "reads it (`src/platform/services/nrbf_reader.*` reads the records as data,",
           "`src/profile/legacy_snapshot.*` maps them to a profile). Integers are little-endian;",
           "a text is its UTF-8 length in 7-bit groups (one byte here) and its bytes.",
           "",
           "What the reader takes: the stream header (version 1.0), BinaryLibrary,",
           "ClassWithMembersAndTypes, SystemClassWithMembersAndTypes, ClassWithId,",
           "BinaryObjectString, MemberReference, MemberPrimitiveTyped, ObjectNull, the two",
           "null runs (inside arrays only), ArraySinglePrimitive, ArraySingleObject,",
           "ArraySingleString and MessageEnd, with nothing after it. Any other record kind, known",
           "or not, is refused, as are the primitive types Char and Decimal. Before anything is",
           "made for them it checks: at most 1 MiB of stream, 4096 records, 256 members a class,",
           "65536 elements an array, 65536 bytes a text (and never more than the bytes left),",
           "records nested inside values at most 8 deep; texts must be UTF-8, every object id",
           "unique, every reference must name a record of the stream, and the root must be a",
           "class. References are kept as ids and never followed by the reader, so records that",
           "refer to each other cannot make it loop.",
           "",
           "The fixtures below are written by `scripts/make_snapshot_fixtures.py` into",
           "`tests/platform/services/snapshots/` and `fuzz/corpus/snapshot/`; this page is",
           "written by the same script, so it lists exactly their bytes.", ""]
    for name, (make, description) in FIXTURES_MADE.items():
        stream = make()
        data = stream.data()
        (FIXTURES / name).write_bytes(data)
        (CORPUS / name).write_bytes(data)
        doc += [f"## {name} ({len(data)} bytes)", "", description, "", listing(stream), ""]
    DOC.write_text("\n".join(doc))


if __name__ == "__main__":
    main()
