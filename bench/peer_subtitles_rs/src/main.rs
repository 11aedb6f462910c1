//! The small Rust program a user would write instead of the command line: SubRip subtitles of
//! drafts, read with serde_json into structs holding only what is needed. The benchmarks' peer.
//!
//!   peer_subtitles OUT_FOLDER DRAFT.json...
//!       Writes OUT_FOLDER/<draft name>.srt for every draft.

use serde_derive::Deserialize;
use std::collections::HashMap;
use std::path::Path;
use std::{env, fs, process};

#[derive(Deserialize)]
struct Draft {
    materials: Materials,
    #[serde(default)]
    tracks: Vec<Track>,
}

#[derive(Deserialize)]
struct Materials {
    texts: Vec<TextMaterial>,
}

#[derive(Deserialize)]
struct TextMaterial {
    id: String,
    #[serde(default)]
    content: String,
}

#[derive(Deserialize)]
struct Track {
    #[serde(rename = "type")]
    kind: String,
    #[serde(default)]
    segments: Vec<Segment>,
}

#[derive(Deserialize)]
struct Segment {
    material_id: String,
    target_timerange: TimeRange,
}

#[derive(Deserialize)]
struct TimeRange {
    start: i64,
    duration: i64,
}

/// Recent editor versions store the line as a JSON text with a `text` member.
#[derive(Deserialize)]
struct StyledText {
    text: String,
}

/// Tagged text (`<font ...><size=5>line</size></font>`): the tags dropped, entities decoded.
fn strip_tags(content: &str) -> String {
    let mut out = String::with_capacity(content.len());
    let mut rest = content;
    while let Some(open) = rest.find('<') {
        out.push_str(&rest[..open]);
        match rest[open..].find('>') {
            Some(close) => rest = &rest[open + close + 1..],
            None => {
                rest = &rest[open..];
                break;
            }
        }
    }
    out.push_str(rest);
    out.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&")
}

fn clean_text(content: &str) -> String {
    let trimmed = content.trim();
    if trimmed.starts_with('{') {
        if let Ok(styled) = serde_json::from_str::<StyledText>(trimmed) {
            return styled.text;
        }
    }
    if trimmed.starts_with('<') && trimmed.ends_with('>') {
        return strip_tags(trimmed);
    }
    content.to_string()
}

fn clock(ms: i64) -> String {
    format!(
        "{:02}:{:02}:{:02},{:03}",
        ms / 3_600_000,
        ms / 60_000 % 60,
        ms / 1000 % 60,
        ms % 1000
    )
}

fn srt(draft: &Draft) -> String {
    let texts: HashMap<&str, &TextMaterial> =
        draft.materials.texts.iter().map(|t| (t.id.as_str(), t)).collect();
    let mut cues = Vec::new();
    for track in draft.tracks.iter().filter(|t| t.kind == "text") {
        for segment in &track.segments {
            let entry = match texts.get(segment.material_id.as_str()) {
                Some(entry) => entry,
                None => continue,
            };
            let text = clean_text(&entry.content);
            let lines: Vec<&str> = text
                .split('\n')
                .flat_map(|l| l.split('\r'))
                .filter(|l| !l.trim_matches(|c| c == ' ' || c == '\t').is_empty())
                .collect();
            if lines.is_empty() {
                continue;
            }
            let range = &segment.target_timerange;
            let start = (range.start + 500) / 1000;
            let end = (range.start + range.duration + 500) / 1000;
            cues.push((start, end, lines.join("\r\n")));
        }
    }
    cues.sort_by_key(|cue| cue.0);
    let mut out = String::new();
    for (i, (start, end, text)) in cues.iter().enumerate() {
        out += &format!("{}\r\n{} --> {}\r\n{}\r\n\r\n", i + 1, clock(*start), clock(*end), text);
    }
    out
}

fn main() {
    let args: Vec<String> = env::args().collect();
    if args.len() < 3 {
        eprintln!("usage: peer_subtitles OUT_FOLDER DRAFT.json...");
        process::exit(2);
    }
    let out = Path::new(&args[1]);
    fs::create_dir_all(out).expect("cannot make the output folder");
    for name in &args[2..] {
        let path = Path::new(name);
        let json = fs::read_to_string(path).expect("cannot read the draft");
        let draft: Draft = serde_json::from_str(json.trim_start_matches('\u{feff}'))
            .expect("not a draft");
        let file = path.file_name().and_then(|f| f.to_str()).unwrap_or("");
        let stem = if file == "draft_content.json" || file == "draft_info.json" {
            path.parent().and_then(|p| p.file_name())
        } else {
            path.file_stem()
        };
        let stem = stem.and_then(|s| s.to_str()).unwrap_or("draft");
        fs::write(out.join(format!("{}.srt", stem)), srt(&draft)).expect("cannot write");
    }
}
