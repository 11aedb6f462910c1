#!/usr/bin/env python3
"""The plain script a user would write instead of the command line: SubRip subtitles of drafts,
read with the standard json module. The benchmarks' peer.

  peer_subtitles.py OUT_FOLDER DRAFT.json...
      Writes OUT_FOLDER/<draft name>.srt for every draft.
"""
import html
import json
import pathlib
import re
import sys

TAG = re.compile(r'</?[A-Za-z][A-Za-z0-9_-]*(?:[ =](?:"[^"]*"|[^<>"\n])*)?>')


def clean_text(content):
    if not isinstance(content, str):
        return "" if content is None else str(content)
    if content.lstrip().startswith("{"):
        try:
            value = json.loads(content)
            if isinstance(value, dict) and isinstance(value.get("text"), str):
                return value["text"]
        except ValueError:
            pass
    stripped = content.strip()
    if stripped.endswith(">") and TAG.match(stripped):
        return html.unescape(TAG.sub("", stripped))
    return content


def clock(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def srt(draft):
    texts = {entry.get("id"): entry for entry in draft["materials"]["texts"]}
    cues = []
    for track in draft.get("tracks", []):
        if track.get("type") != "text":
            continue
        for segment in track.get("segments", []):
            entry = texts.get(segment.get("material_id"))
            timerange = segment.get("target_timerange") or {}
            start, duration = timerange.get("start"), timerange.get("duration")
            if entry is None or start is None or duration is None:
                continue
            lines = [l for l in re.split(r"\r\n|\r|\n", clean_text(entry.get("content"))) if l.strip(" \t")]
            if lines:
                cues.append((int(start / 1000 + 0.5), int((start + duration) / 1000 + 0.5),
                             "\r\n".join(lines)))
    cues.sort(key=lambda cue: cue[0])
    return "".join("%d\r\n%s --> %s\r\n%s\r\n\r\n" % (i + 1, clock(a), clock(b), text)
                   for i, (a, b, text) in enumerate(cues))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for path in map(pathlib.Path, sys.argv[2:]):
        with open(path, encoding="utf-8-sig") as f:
            draft = json.load(f)
        name = path.parent.name if path.name in ("draft_content.json", "draft_info.json") else path.stem
        (out / (name + ".srt")).write_bytes(srt(draft).encode("utf-8"))


if __name__ == "__main__":
    main()
