#!/usr/bin/env python3
"""Writes the yardstick for the browser page: the same quiz as one plain HTML
page with a few lines of script and no framework. Its windows are the rows
that web_plan prints, as absolutely placed nodes with the same captions,
colours and embedded faces; a ticket button shows its ticket, an answer the
next question, "Результаты" the hub. No timers, no credits, no scoring.

  make_yardstick.py WEB_PLAN OUT.html
"""
import base64
import html
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import make_shell  # noqa: E402  the same faces as the quiz's page


def window_html(window, hidden):
    width, height = window["client"]
    out = [f'<div class="w" id="{window["name"]}" style="width:{width}px;height:{height}px;'
           f'background:{window["back"]}"{" hidden" if hidden else ""}><div class="client">']
    for row in window["elements"]:
        if row["kind"] in ("timer", "menu", "menuitem"):
            continue
        left, top, w, h = row["rect"]
        style = f"left:{left}px;top:{top}px;width:{w}px;height:{h}px;font:{html.escape(row['font'])};"
        if row["back"]:
            style += f"background:{row['back']};"
        if row["fore"]:
            style += f"color:{row['fore']};"
        tag = "button" if row["kind"] == "button" else "div"
        hide = "" if row["visible"] else " hidden"
        out.append(f'<{tag} id="{window["name"]}-{row["name"]}" class="{row["kind"]}" '
                   f'style="{style}"{hide}>{html.escape(row["caption"])}</{tag}>')
    out.append("</div></div>")
    return "\n".join(out)


SCRIPT = """
const plan = %s;
document.addEventListener('click', (e) => {
  const b = e.target.closest('button');
  if (!b) return;
  const [w, n] = b.id.split('-');
  const show = (id, v) => { document.getElementById(id).hidden = !v; };
  if (w === 'Form1') {
    const k = plan.hub.indexOf(n);
    if (k < 0) return;
    b.style.background = '#ff0000'; b.disabled = true;
    show('Form1', false); show(plan.tickets[k].window, true);
    return;
  }
  const t = plan.tickets.find((t) => t.window === w);
  if (n === t.results) { show(w, false); show('Form1', true); return; }
  const q = t.questions.findIndex((q) => q.chain.includes(n));
  t.questions[q].chain.forEach((a) => show(w + '-' + a, false));
  show(w + '-' + t.questions[q].label, false);
  const next = t.questions[q + 1];
  if (next) { show(w + '-' + next.label, true); next.chain.forEach((a) => show(w + '-' + a, true)); }
  else show(w + '-' + t.results, true);
});
"""


def main(plan_program, out):
    plan = json.loads(subprocess.run([plan_program], check=True, capture_output=True,
                                     text=True).stdout)
    rules = []
    for family, file, weight, style in make_shell.FACES:
        data = base64.b64encode(pathlib.Path(make_shell.FONTS, file).read_bytes()).decode()
        rules.append(f'@font-face {{ font-family: "{family}"; font-weight: {weight}; '
                     f'font-style: {style}; src: url(data:font/ttf;base64,{data}); }}')
    windows = [window_html(w, w["name"] != "Form1") for w in plan["windows"]
               if w["name"] != "EndQuestion"]
    # The hub opens on its menu view: the credits are the quiz's own delay.
    hub_menu = {"Label1": False, "Label2": True, "Label3": True, "Shape1": True, "Frame1": True,
                "Label23": False, "Label24": False, "Label25": False}
    small = {"hub": plan["hub_buttons"],
             "tickets": [{k: t[k] for k in ("window", "results", "questions")}
                         for t in plan["tickets"]]}
    page = f"""<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>yardstick</title><style>
{chr(10).join(rules)}
body {{ margin: 0; background: #808080; font: 12px "DejaVu Sans"; }}
[hidden] {{ display: none !important; }}
.w {{ position: relative; margin: 40px auto; overflow: hidden; }}
.client {{ position: absolute; inset: 0; }}
.client > * {{ position: absolute; box-sizing: border-box; white-space: pre-wrap; overflow: hidden; }}
</style></head><body>
{chr(10).join(windows)}
<script>{SCRIPT % json.dumps(small)}
Object.entries({json.dumps(hub_menu)}).forEach(([n, v]) =>
  document.getElementById('Form1-' + n).hidden = !v);
plan.hub.forEach((n) => document.getElementById('Form1-' + n).hidden = false);
</script></body></html>
"""
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
