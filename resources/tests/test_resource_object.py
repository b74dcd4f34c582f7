"""Checks the compiled resource object, the thing that actually ends up inside hinomado.exe.

Run by CTest, which says where the object, the resource compiler and the drawn pictures are.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
sys.path.insert(0, RESOURCES)

import icofile  # noqa: E402
import resfile  # noqa: E402

SETTINGS = ("HINOMADO_RC_COMPILER", "HINOMADO_RESOURCE_OBJECT", "HINOMADO_IMAGE_DIR", "HINOMADO_VERSION")
CONFIGURED = all(os.environ.get(name) for name in SETTINGS)

LANG_NEUTRAL = 0x0000
LANG_JAPANESE = 0x0411
CODE_PAGE_UNICODE = 1200
VS_FFI_SIGNATURE = 0xFEEF04BD
VFT_APP = 1
RT_RCDATA = 10


def resource_ids():
    """The numbers resource_ids.h gives the C++ side, read the way the preprocessor would."""
    with open(os.path.join(RESOURCES, "resource_ids.h"), encoding="utf-8") as header:
        return {name: int(value) for name, value in re.findall(r"^#define\s+(ID\w+)\s+(\d+)\s*$",
                                                                header.read(), re.MULTILINE)}


def file_bytes(*parts):
    with open(os.path.join(*parts), "rb") as f:
        return f.read()


def as_release_number(quad):
    """1.0.3.0 is release 1.03: the two-digit minor release spans the second and third fields."""
    major, minor_tens, minor_units, build = quad
    return "%d.%d%d" % (major, minor_tens, minor_units) if build == 0 else None


@unittest.skipUnless(CONFIGURED, "run through CTest, which sets " + ", ".join(SETTINGS))
class ResourceObjectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as tmp:
            res = os.path.join(tmp, "hinomado.res")
            subprocess.run([os.environ["HINOMADO_RC_COMPILER"], "--input-format=coff", "--output-format=res",
                            os.environ["HINOMADO_RESOURCE_OBJECT"], res], check=True)
            cls.resources = resfile.read_res(file_bytes(res))
        cls.languages = resfile.read_coff_resource_languages(file_bytes(os.environ["HINOMADO_RESOURCE_OBJECT"]))
        cls.ids = resource_ids()
        cls.image_dir = os.environ["HINOMADO_IMAGE_DIR"]
        cls.version = os.environ["HINOMADO_VERSION"]

    def resource(self, kind, name):
        self.assertIn((kind, name), self.resources)
        return self.resources[(kind, name)]

    def icon_files(self):
        """{icon group number: the drawn file it is made of}."""
        return {self.ids["IDI_MAINICON"]: "hinomado.ico", self.ids["IDI_MENUIMAGES"]: "menu.ico",
                self.ids["IDI_PLAY"]: "play.ico"}

    def test_icon_groups_carry_the_drawn_images(self):
        for number, name in self.icon_files().items():
            drawn = {i["entry"]["width"]: i for i in icofile.read_ico(file_bytes(self.image_dir, name))}
            entries = resfile.read_group_icon(self.resource(resfile.RT_GROUP_ICON, number))
            self.assertEqual(sorted(e["width"] for e in entries), sorted(drawn), name)
            for entry in entries:
                with self.subTest(name=name, size=entry["width"]):
                    image = self.resource(resfile.RT_ICON, entry["id"])
                    self.assertEqual(image, drawn[entry["width"]]["data"])
                    self.assertEqual((entry["planes"], entry["bits"], entry["size"]), (1, 32, len(image)))

    def test_pictures_are_numbered_as_the_code_finds_them(self):
        # The forms name the menu list 101 and the play picture 102; the pictures of number n are icon 10n.
        self.assertEqual((self.ids["IDB_MENUIMAGES"], self.ids["IDB_PLAY"]), (101, 102))
        self.assertEqual(self.ids["IDI_MENUIMAGES"], 10 * self.ids["IDB_MENUIMAGES"])
        self.assertEqual(self.ids["IDI_PLAY"], 10 * self.ids["IDB_PLAY"])
        self.assertNotIn(resfile.RT_BITMAP, {kind for kind, _ in self.resources})

    def test_coffee_picture_and_chime_are_the_made_files(self):
        self.assertEqual(self.resource(RT_RCDATA, self.ids["IDR_COFFEE"]), file_bytes(self.image_dir, "coffee.jpg"))
        # Looked up by name and type, as PlaySound(SND_RESOURCE) does.
        self.assertEqual(self.resource("WAVE", "MYWAVE1"), file_bytes(self.image_dir, "mywave1.wav"))
        self.assertEqual(self.languages.get((RT_RCDATA, self.ids["IDR_COFFEE"])), [LANG_NEUTRAL])

    def test_manifest_is_the_one_read_at_process_creation(self):
        manifest = self.resource(resfile.RT_MANIFEST, 1)
        self.assertEqual(manifest, file_bytes(self.image_dir, "hinomado-compact.manifest"))

    def test_compacted_manifest_says_what_the_source_says(self):
        # Only comments and the whitespace between tags go: every element, attribute and text stays.
        def tree(data):
            root = ElementTree.fromstring(data)
            return [(e.tag, sorted(e.attrib.items()), (e.text or "").strip()) for e in root.iter()]

        embedded = self.resource(resfile.RT_MANIFEST, 1)
        source = file_bytes(RESOURCES, "hinomado.manifest")
        self.assertEqual(tree(embedded), tree(source))
        self.assertNotIn(b"<!--", embedded)
        self.assertLess(len(embedded), len(source))

    def test_pictures_and_manifest_are_language_neutral(self):
        for kind, name in [(resfile.RT_GROUP_ICON, number) for number in self.icon_files()] + \
                [(resfile.RT_MANIFEST, 1)]:
            with self.subTest(kind=kind):
                self.assertEqual(self.languages.get((kind, name)), [LANG_NEUTRAL])

    def test_version_numbers_follow_the_project_version(self):
        root = resfile.read_version_node(self.resource(resfile.RT_VERSION, 1))
        self.assertEqual(root["key"], "VS_VERSION_INFO")
        (signature, _, file_ms, file_ls, product_ms, product_ls, _, _, _, file_type, _, _, _) = \
            struct.unpack("<13I", root["value"])
        self.assertEqual(signature, VS_FFI_SIGNATURE)
        self.assertEqual(file_type, VFT_APP)
        file_version = (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)
        product_version = (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF)
        self.assertEqual(as_release_number(file_version), self.version)
        self.assertEqual(product_version, file_version)

        # The assembly identity in the manifest carries the same number.
        manifest = self.resource(resfile.RT_MANIFEST, 1)
        identity = ElementTree.fromstring(manifest).find("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
        self.assertEqual(identity.get("version"), ".".join(map(str, file_version)))

    def test_version_strings_are_japanese_unicode_and_describe_the_program(self):
        # Tagged with the language its translation entry names, so lookups by language agree.
        self.assertEqual(self.languages.get((resfile.RT_VERSION, 1)), [LANG_JAPANESE])
        root = resfile.read_version_node(self.resource(resfile.RT_VERSION, 1))
        translation = resfile.child(resfile.child(root, "VarFileInfo"), "Translation")
        self.assertEqual(translation["value"], struct.pack("<HH", LANG_JAPANESE, CODE_PAGE_UNICODE))

        table = resfile.child(resfile.child(root, "StringFileInfo"), "041104B0")
        strings = {node["key"]: node["value"] for node in table["children"]}
        self.assertEqual(strings, {
            "CompanyName": "Hinomado",
            "FileDescription": "Hinomado",
            "FileVersion": self.version,
            "InternalName": "hinomado",
            "LegalCopyright": "Hinomado",
            "OriginalFilename": "hinomado.exe",
            "ProductName": "Hinomado",
            "ProductVersion": self.version,
        })


if __name__ == "__main__":
    unittest.main()
