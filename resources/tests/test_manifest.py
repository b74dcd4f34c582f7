"""Checks hinomado.manifest. Windows refuses to start an executable whose manifest is malformed,
and silently ignores settings placed in the wrong XML namespace, so both are checked here."""

import os
import re
import unittest
import xml.etree.ElementTree as ElementTree

RESOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

# Transcribed independently of the manifest: a mistyped GUID quietly drops that system's fixes.
SUPPORTED_OS = {
    "Vista": "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


def q(namespace, *names):
    """An ElementTree path with every step in the given namespace."""
    return "/".join("{%s}%s" % (namespace, name) for name in names)


class ManifestTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(RESOURCES, "hinomado.manifest"), "rb") as f:
            cls.raw = f.read()
        cls.root = ElementTree.fromstring(cls.raw)

    def test_is_an_assembly_in_utf8(self):
        self.assertTrue(self.raw.startswith(b'<?xml version="1.0" encoding="UTF-8"'))
        self.raw.decode("utf-8")
        self.assertEqual(self.root.tag, "{%s}assembly" % ASM_V1)
        self.assertEqual(self.root.get("manifestVersion"), "1.0")

    def test_runs_as_the_invoking_user(self):
        levels = self.root.findall(q(ASM_V3, "trustInfo", "security", "requestedPrivileges",
                                     "requestedExecutionLevel"))
        self.assertEqual([(e.get("level"), e.get("uiAccess")) for e in levels], [("asInvoker", "false")])

    def test_asks_for_common_controls_6_on_any_processor(self):
        identities = self.root.findall(q(ASM_V1, "dependency", "dependentAssembly", "assemblyIdentity"))
        controls = [e for e in identities if e.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(len(controls), 1)
        self.assertEqual({k: controls[0].get(k) for k in ("type", "version", "processorArchitecture",
                                                          "publicKeyToken", "language")},
                         {"type": "win32", "version": "6.0.0.0", "processorArchitecture": "*",
                          "publicKeyToken": "6595b64144ccf1df", "language": "*"})

    def test_own_identity_is_a_four_part_version(self):
        identity = self.root.find(q(ASM_V1, "assemblyIdentity"))
        self.assertRegex(identity.get("version"), r"^\d+\.\d+\.\d+\.\d+$")
        self.assertEqual(identity.get("type"), "win32")

    def test_is_per_monitor_dpi_aware_on_old_and_new_systems(self):
        settings = self.root.find(q(ASM_V3, "application", "windowsSettings"))
        self.assertIsNotNone(settings)
        self.assertEqual(settings.findtext("{%s}dpiAware" % SETTINGS_2005), "true/pm")
        self.assertEqual(settings.findtext("{%s}dpiAwareness" % SETTINGS_2016), "PerMonitorV2")

    def test_declares_every_system_from_vista_on(self):
        found = [e.get("Id") for e in self.root.findall(q(COMPATIBILITY, "compatibility", "application",
                                                           "supportedOS"))]
        for system, guid in SUPPORTED_OS.items():
            with self.subTest(system=system):
                self.assertIn(guid, found)
        self.assertEqual(len(found), len(set(found)))

    def test_leaves_the_ansi_code_page_alone(self):
        # Our text reaches Windows through the wide-character calls; the ANSI code page stays the
        # user's so nothing else in the process sees narrow strings change meaning.
        self.assertIsNone(re.search(rb"activeCodePage", self.raw))


if __name__ == "__main__":
    unittest.main()
