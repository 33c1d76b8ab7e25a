#!/usr/bin/env python3
"""Checks the tree's naming convention (docs/naming.md) on C++ sources.

  - no identifier spelled m_Foo or _foo (except the third-party names listed below);
  - private and protected data members are lowerCamel_ (trailing underscore);
  - public data members of a class carry no trailing underscore.

Usage: check_naming.py FILE...      prints each offence as file:line: message, exits 1 on any.
       check_naming.py --self-test  runs the check on scripts/naming_fixtures and fails unless
                                    it flags exactly the lines marked "// BAD" there.
"""
import os
import re
import sys

# Names the physics and network libraries declare: their types' data members and struct tags.
ThirdPartyNames = {
    "_ENetHost", "_ENetPeer", "_ResetForNewFrame",
    "m_angularDamping", "m_clientObject", "m_closestHitFraction", "m_collisionFilterGroup",
    "m_collisionFilterMask", "m_collisionObject", "m_collisionObjects", "m_friction",
    "m_hitCollisionObject", "m_hitFractions", "m_hitNormalLocal", "m_hitNormalWorld",
    "m_hitPointWorld", "m_linearDamping", "m_normalWorldOnB", "m_restitution",
    "m_startWorldTransform",
}

PrefixedName = re.compile(r"(?<![A-Za-z0-9_])(m_[A-Za-z0-9]\w*|_(?![A-Z0-9_]*\b)[A-Za-z]\w*)")
PrivateMember = re.compile(r"^[a-z][A-Za-z0-9]*_$")
AccessLabel = re.compile(r"(?:^|[\s;])(public|private|protected)\s*:$")
LeadingMacro = re.compile(r"^\s*[A-Z][A-Z0-9_]*\s*\([^()]*\)\s*")
Identifier = re.compile(r"[A-Za-z_]\w*")
SkipWords = {"using", "typedef", "friend", "static_assert", "enum", "template", "static", "constexpr",
             "operator", "return"}


def Strip(text):
    """Blanks comments and string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Scanner:
    def __init__(self, path, code):
        self.path, self.code, self.offences = path, code, []

    def Line(self, pos):
        return self.code.count("\n", 0, pos) + 1

    def Report(self, pos, message):
        self.offences.append((self.Line(pos), message))

    def SkipGroup(self, i):
        """From the '{' at i, the index after its matching '}'."""
        depth = 0
        while i < len(self.code):
            if self.code[i] == "{":
                depth += 1
            elif self.code[i] == "}":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    def Body(self, i, access):
        """Scans a class body from just after its '{'; returns the index after its '}'."""
        text, start = "", i
        while i < len(self.code):
            c = self.code[i]
            if c == "}":
                return i + 1
            if c == ";":
                self.Statement(text, start, access)
                text, start, i = "", i + 1, i + 1
                continue
            if c == "{" and text.count("(") > text.count(")"):  # a default argument's braces
                i = self.SkipGroup(i)
                text += " {}"
                continue
            if c == "{":
                head = LeadingMacro.sub("", text).strip()
                if re.match(r"^(template\s*<.*>\s*)?(class|struct|union)\b", head, re.S) and "(" not in head:
                    inner = "public" if re.search(r"\b(struct|union)\b", head.split()[0] + " " + head) and \
                        not re.match(r"^(template\s*<.*>\s*)?class\b", head, re.S) else "private"
                    i = self.Body(i + 1, inner)
                    text += " {}"
                    continue
                if re.match(r"^enum\b", head) or "(" not in head.split("=")[0]:
                    i = self.SkipGroup(i)
                    text += " {}"
                    continue
                i = self.SkipGroup(i)  # a function's body
                text, start = "", i
                continue
            text += c
            if c == ":":
                label = AccessLabel.search(text)
                if label:
                    access, text, start = label.group(1), "", i + 1
            i += 1
        return i

    def Statement(self, text, start, access):
        text = LeadingMacro.sub("", text).strip()
        if not text:
            return
        words = Identifier.findall(text)
        if not words or words[0] in SkipWords or set(words) & {"static", "constexpr", "operator", "typedef"}:
            return
        if words[0] in ("class", "struct", "union") and len(words) <= 2:
            return
        declarator = re.split(r"=|\{\}|\[", text, maxsplit=1)[0]
        if "(" in declarator or ":" in re.sub(r"::", "", declarator):
            return
        names = Identifier.findall(declarator)
        if len(names) < 2:
            return
        name = names[-1]
        offset = start + len(self.code[start:]) - len(self.code[start:].lstrip())
        pos = self.code.find(name, offset)
        if access in ("private", "protected"):
            if not PrivateMember.match(name) and not PrefixedName.match(name):
                self.Report(pos, f"{access} data member '{name}' should be lowerCamel_ (trailing underscore)")
        elif name.endswith("_"):
            self.Report(pos, f"public data member '{name}' has a trailing underscore (kept for private ones)")

    def Run(self):
        for m in PrefixedName.finditer(self.code):
            if m.group(1) in ThirdPartyNames or self.code[max(0, m.start() - 2):m.start()] == "::":
                continue
            if m.group(1).startswith("_") and m.start() > 0 and self.code[m.start() - 1] == "#":
                continue
            self.Report(m.start(), f"'{m.group(1)}': no m_ or leading-underscore names")
        i = 0
        head = re.compile(r"\b(class|struct|union)\s+(?:alignas\s*\([^)]*\)\s*)?(\w+)(\s+final)?\s*(:[^;{}]*)?\{")
        while True:
            m = head.search(self.code, i)
            if not m:
                break
            before = self.code[max(0, m.start() - 6):m.start()]
            if "enum" in before:
                i = m.end()
                continue
            i = self.Body(m.end(), "private" if m.group(1) == "class" else "public")
        return sorted(set(self.offences))


def Check(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return Scanner(path, Strip(f.read())).Run()


def SelfTest():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "naming_fixtures")
    failed = False
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            expected = {n + 1 for n, line in enumerate(f.read().split("\n")) if "// BAD" in line}
        found = {line for line, _ in Check(path)}
        if found != expected:
            failed = True
            print(f"naming self-test {name}: flagged lines {sorted(found)}, expected {sorted(expected)}")
    return 1 if failed else 0


def Main(args):
    if args == ["--self-test"]:
        return SelfTest()
    bad = 0
    for path in args:
        for line, message in Check(path):
            print(f"{path}:{line}: {message}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
