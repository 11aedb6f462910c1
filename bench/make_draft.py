#!/usr/bin/env python3
"""Drafts shaped like the subtitle projects users paste, and the output one click gives for them.

  make_draft.py draft --texts N [--seed S] [--pretty] [--content FORM] OUT.json
      A draft (UTF-8) with N text entries among video and audio materials, about 1 KB per text,
      and a text track with one segment for each. FORM is how `content` holds the line: plain
      (the default, the oldest editor versions), json (a JSON text with the line in `text`, as
      recent versions write) or tagged (the line inside style tags, the versions between).
  make_draft.py expect FILE BOX DRAFT.json...
      What clicking once per draft, in order, leaves: FILE gets the output file's bytes, BOX the
      right box's text, both in code page 936.
"""
import argparse
import json
import random
import uuid

CHINESE = ["我们", "今天", "一起", "去看", "海边的", "日落", "这个", "故事", "从前", "有一座",
           "山", "山里", "有座庙", "你好", "世界", "谢谢", "大家", "观看", "深淺", "不一",
           "欢迎", "来到", "我的", "频道", "记得", "点赞", "关注", "下期", "再见"]
ENGLISH = ["the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "hello", "world",
           "thanks", "for", "watching", "see", "you", "next", "time", "subscribe", "and", "like"]


def line(rng, index):
    """One subtitle line: Chinese or English, now and then with quotes, a backslash, a
    full-width space inside, or a character code page 936 cannot hold."""
    if rng.random() < 0.6:
        text = "".join(rng.choice(CHINESE) for _ in range(rng.randint(2, 7)))
        if rng.random() < 0.1:
            text = text[:2] + "\u3000" + text[2:]
    else:
        text = " ".join(rng.choice(ENGLISH) for _ in range(rng.randint(2, 9))).capitalize()
        if rng.random() < 0.1:
            text = 'He said "' + text + '"'
        if rng.random() < 0.05:
            text += " (C:\\clips\\%d.mp4)" % index
    if index % 97 == 13:
        text += " \u2603\U0001F600"  # snowman and a face: not in code page 936
    return text


def make_id(rng):
    return str(uuid.UUID(int=rng.getrandbits(128))).upper()


def stored(text, form):
    """The line as a `content` of the given form holds it."""
    if form == "json":
        return json.dumps({"text": text, "styles": [{
            "fill": {"content": {"solid": {"color": [1.0, 1.0, 1.0]}}}, "range": [0, len(text)],
            "size": 5.0, "font": {"path": "C:/Fonts/SystemFont.ttf", "id": ""}}]},
            ensure_ascii=False, separators=(",", ":"))
    if form == "tagged":
        escaped = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        return ('<font id="" path="C:/Fonts/SystemFont.ttf"><color=(1.000000, 1.000000, '
                '1.000000, 1.000000)><size=5.000000>' + escaped + '</size></color></font>')
    return text


def text_entry(rng, index, form="plain"):
    return {
        "id": make_id(rng), "type": "subtitle", "content": stored(line(rng, index), form),
        "font_size": rng.choice([5.0, 6.0, 8.0, 12.0]), "font_color": "#FFFFFF",
        "font_path": "C:/Fonts/SystemFont.ttf", "alignment": 1, "text_alpha": 1.0,
        "border_color": "#000000", "border_width": 0.08, "line_spacing": 0.02,
        "letter_spacing": 0.0, "check_flag": 7, "style_name": "", "typesetting": 0,
        "words": {"start_time": [], "end_time": [], "text": []},
    }


def video_entry(rng, index):
    return {
        "id": make_id(rng), "type": "video", "path": "D:/Footage/clip_%04d.mp4" % index,
        "material_name": "clip_%04d.mp4" % index, "duration": rng.randint(10**6, 10**8),
        "width": 1920, "height": 1080, "has_audio": True, "category_name": "local",
        "crop": {"upper_left_x": 0.0, "upper_left_y": 0.0, "lower_right_x": 1.0,
                 "lower_right_y": 1.0},
        "extra_type_option": 0, "intensifies_path": "", "reverse_path": "",
    }


def audio_entry(rng, index, wave_points):
    return {
        "id": make_id(rng), "type": "extract_music", "name": "track_%03d" % index,
        "path": "D:/Music/track_%03d.m4a" % index, "duration": rng.randint(10**7, 10**9),
        "wave_points": [round(rng.random(), 4) for _ in range(wave_points)],
    }


def segment(rng, material_id, start):
    duration = rng.randint(500000, 5000000)
    return {
        "id": make_id(rng), "material_id": material_id, "speed": 1.0, "volume": 1.0,
        "target_timerange": {"start": start, "duration": duration},
        "source_timerange": None, "visible": True, "render_index": 14000,
        "clip": {"alpha": 1.0, "rotation": 0.0, "scale": {"x": 1.0, "y": 1.0},
                 "transform": {"x": 0.0, "y": -0.8}},
    }, start + duration


def draft(texts, seed, wave_points, form="plain"):
    rng = random.Random(seed)
    videos = [video_entry(rng, i) for i in range(max(1, texts // 20))]
    audios = [audio_entry(rng, i, wave_points) for i in range(max(1, texts // 50))]
    text_entries = [text_entry(rng, i, form) for i in range(texts)]
    segments, start = [], 0
    for entry in text_entries:
        seg, start = segment(rng, entry["id"], start)
        segments.append(seg)
    return {
        "id": make_id(rng), "version": 360000, "name": "", "fps": 30.0, "duration": start,
        "canvas_config": {"width": 1920, "height": 1080, "ratio": "16:9"},
        "materials": {"videos": videos, "audios": audios, "texts": text_entries,
                      "effects": [], "stickers": [], "transitions": []},
        "tracks": [{"id": make_id(rng), "type": "text", "segments": segments}],
    }


def script_text(value):
    """The text the script engine gives for a `content` value (strings only in our drafts)."""
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    raise ValueError("unexpected content %r" % (value,))


def code_page_936(text):
    """The text in code page 936, each UTF-16 unit it cannot hold becoming "?"."""
    out = bytearray()
    for c in text:
        try:
            out += c.encode("gbk")
        except UnicodeEncodeError:
            out += b"??" if ord(c) > 0xFFFF else b"?"
    return bytes(out)


def trim(data):
    """Spaces and full-width spaces (0xA1 0xA1) off both ends, walking double-byte characters."""
    begin = 0
    while True:
        if data[begin:begin + 1] == b" ":
            begin += 1
        elif data[begin:begin + 2] == b"\xa1\xa1":
            begin += 2
        else:
            break
    end, pos = begin, begin
    while pos < len(data):
        step = 2 if data[pos] >= 0x80 else 1
        if pos + step > len(data):
            return data[begin:pos]
        if data[pos:pos + step] not in (b" ", b"\xa1\xa1"):
            end = pos + step
        pos += step
    return data[begin:end]


def expect(drafts):
    result = None
    for path in drafts:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for entry in document["materials"]["texts"]:
            piece = code_page_936(script_text(entry.get("content")))
            result = piece if not result else result + b"\r\n" + piece
    result = result or b""
    return trim(result) + b"\r\n", result


def dump_lines(value, depth=0):
    """JSON with short lines, which the window's edit box wraps quickly: an object or array
    stands on one line when short, otherwise each member or element gets a line of its own."""
    compact = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    if len(compact) <= 600 or not isinstance(value, (dict, list)):
        return compact
    pad = "\r\n" + " " * (depth + 1)
    if isinstance(value, dict):
        parts = (json.dumps(k, ensure_ascii=False) + ": " + dump_lines(v, depth + 1)
                 for k, v in value.items())
    else:
        parts = (dump_lines(v, depth + 1) for v in value)
    brackets = "{}" if isinstance(value, dict) else "[]"
    return brackets[0] + pad + ("," + pad).join(parts) + "\r\n" + " " * depth + brackets[1]


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    d = sub.add_parser("draft")
    d.add_argument("--texts", type=int, required=True)
    d.add_argument("--seed", type=int, default=1)
    d.add_argument("--pretty", action="store_true")
    d.add_argument("--wave-points", type=int, default=2000)
    d.add_argument("--content", choices=["plain", "json", "tagged"], default="plain")
    d.add_argument("out")
    e = sub.add_parser("expect")
    e.add_argument("file")
    e.add_argument("box")
    e.add_argument("drafts", nargs="+")
    args = parser.parse_args()
    if args.command == "draft":
        document = draft(args.texts, args.seed, args.wave_points, args.content)
        with open(args.out, "w", encoding="utf-8", newline="") as f:
            if args.pretty:
                f.write(dump_lines(document))
            else:
                json.dump(document, f, ensure_ascii=False, separators=(",", ":"))
    else:
        file_bytes, box_bytes = expect(args.drafts)
        with open(args.file, "wb") as f:
            f.write(file_bytes)
        with open(args.box, "wb") as f:
            f.write(box_bytes)


if __name__ == "__main__":
    main()
