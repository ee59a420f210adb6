#!/usr/bin/env python3
"""Writes data/html/html_facts.txt, the facts the editor's HTML completion offers.

The elements, their attributes, the global attributes, the event handler attributes and the
keyword values are written out below from the HTML Living Standard's index ("Elements",
"Attributes", "Event handler content attributes") and the sections that define each keyword
set, as the standard stood on 2024-06-01; obsolete elements and attributes are left out. The
named character references are the standard's whole table, which Python's standard library
ships as html.entities.html5 (generated from the WHATWG's entities.json).

Run from the top of the source tree:  python3 scripts/make_html_facts.py
"""

import html.entities
import pathlib
import sys

STANDARD_DATE = "2024-06-01"

# Element name: the attributes that belong to it (besides the global ones).
ELEMENTS = {
    "a": "href target download ping rel hreflang type referrerpolicy",
    "abbr": "",
    "address": "",
    "area": "alt coords shape href target download ping rel referrerpolicy",
    "article": "",
    "aside": "",
    "audio": "src crossorigin preload autoplay loop muted controls",
    "b": "",
    "base": "href target",
    "bdi": "",
    "bdo": "",
    "blockquote": "cite",
    "body": "onafterprint onbeforeprint onbeforeunload onhashchange onlanguagechange "
            "onmessage onmessageerror onoffline ononline onpagehide onpagereveal onpageshow "
            "onpageswap onpopstate onrejectionhandled onstorage onunhandledrejection onunload",
    "br": "",
    "button": "disabled form formaction formenctype formmethod formnovalidate formtarget name "
              "popovertarget popovertargetaction type value",
    "canvas": "width height",
    "caption": "",
    "cite": "",
    "code": "",
    "col": "span",
    "colgroup": "span",
    "data": "value",
    "datalist": "",
    "dd": "",
    "del": "cite datetime",
    "details": "name open",
    "dfn": "",
    "dialog": "open",
    "div": "",
    "dl": "",
    "dt": "",
    "em": "",
    "embed": "src type width height",
    "fieldset": "disabled form name",
    "figcaption": "",
    "figure": "",
    "footer": "",
    "form": "accept-charset action autocomplete enctype method name novalidate rel target",
    "h1": "",
    "h2": "",
    "h3": "",
    "h4": "",
    "h5": "",
    "h6": "",
    "head": "",
    "header": "",
    "hgroup": "",
    "hr": "",
    "html": "",
    "i": "",
    "iframe": "src srcdoc name sandbox allow allowfullscreen width height referrerpolicy "
              "loading",
    "img": "alt src srcset sizes crossorigin usemap ismap width height referrerpolicy decoding "
           "loading fetchpriority",
    "input": "accept alt autocomplete checked dirname disabled form formaction formenctype "
             "formmethod formnovalidate formtarget height list max maxlength min minlength "
             "multiple name pattern placeholder popovertarget popovertargetaction readonly "
             "required size src step type value width",
    "ins": "cite datetime",
    "kbd": "",
    "label": "for",
    "legend": "",
    "li": "value",
    "link": "href crossorigin rel as media hreflang type sizes imagesrcset imagesizes "
            "referrerpolicy integrity blocking color disabled fetchpriority",
    "main": "",
    "map": "name",
    "mark": "",
    "math": "",
    "menu": "",
    "meta": "name http-equiv content charset media",
    "meter": "value min max low high optimum",
    "nav": "",
    "noscript": "",
    "object": "data type name form width height",
    "ol": "reversed start type",
    "optgroup": "disabled label",
    "option": "disabled label selected value",
    "output": "for form name",
    "p": "",
    "picture": "",
    "pre": "",
    "progress": "value max",
    "q": "cite",
    "rp": "",
    "rt": "",
    "ruby": "",
    "s": "",
    "samp": "",
    "script": "src type nomodule async defer crossorigin integrity referrerpolicy blocking "
              "fetchpriority",
    "search": "",
    "section": "",
    "select": "autocomplete disabled form multiple name required size",
    "slot": "name",
    "small": "",
    "source": "type media src srcset sizes width height",
    "span": "",
    "strong": "",
    "style": "media blocking",
    "sub": "",
    "summary": "",
    "sup": "",
    "svg": "",
    "table": "",
    "tbody": "",
    "td": "colspan rowspan headers",
    "template": "shadowrootmode shadowrootdelegatesfocus shadowrootclonable "
                "shadowrootserializable",
    "textarea": "autocomplete cols dirname disabled form maxlength minlength name placeholder "
                "readonly required rows wrap",
    "tfoot": "",
    "th": "colspan rowspan headers scope abbr",
    "thead": "",
    "time": "datetime",
    "title": "",
    "tr": "",
    "track": "default kind label src srclang",
    "u": "",
    "ul": "",
    "var": "",
    "video": "src crossorigin poster preload autoplay playsinline loop muted controls width "
             "height",
    "wbr": "",
}

VOID = "area base br col embed hr img input link meta source track wbr"

GLOBAL = ("accesskey autocapitalize autofocus class contenteditable data- dir draggable "
          "enterkeyhint hidden id inert inputmode is itemid itemprop itemref itemscope itemtype "
          "lang nonce popover slot spellcheck style tabindex title translate writingsuggestions")

EVENT_HANDLERS = (
    "onauxclick onbeforematch onbeforetoggle onblur oncancel oncanplay oncanplaythrough "
    "onchange onclick onclose oncontextlost oncontextmenu oncontextrestored oncopy oncuechange "
    "oncut ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop "
    "ondurationchange onemptied onended onerror onfocus onformdata oninput oninvalid onkeydown "
    "onkeypress onkeyup onload onloadeddata onloadedmetadata onloadstart onmousedown "
    "onmouseenter onmouseleave onmousemove onmouseout onmouseover onmouseup onpaste onpause "
    "onplay onplaying onprogress onratechange onreset onresize onscroll onscrollend "
    "onsecuritypolicyviolation onseeked onseeking onselect onslotchange onstalled onsubmit "
    "onsuspend ontimeupdate ontoggle onvolumechange onwaiting onwheel")

# Attributes written without a value.
BOOLEAN = ("allowfullscreen async autofocus autoplay checked controls default defer disabled "
           "formnovalidate inert ismap itemscope loop multiple muted nomodule novalidate open "
           "playsinline readonly required reversed selected shadowrootclonable "
           "shadowrootdelegatesfocus shadowrootserializable")

TARGETS = "_blank _self _parent _top"
METHODS = "get post dialog"
ENCTYPES = "application/x-www-form-urlencoded multipart/form-data text/plain"
REFERRER = ("no-referrer no-referrer-when-downgrade same-origin origin strict-origin "
            "origin-when-cross-origin strict-origin-when-cross-origin unsafe-url")
AUTOFILL = (
    "on off name honorific-prefix given-name additional-name family-name honorific-suffix "
    "nickname username new-password current-password one-time-code organization-title "
    "organization street-address address-line1 address-line2 address-line3 address-level4 "
    "address-level3 address-level2 address-level1 country country-name postal-code cc-name "
    "cc-given-name cc-additional-name cc-family-name cc-number cc-exp cc-exp-month cc-exp-year "
    "cc-csc cc-type transaction-currency transaction-amount language bday bday-day bday-month "
    "bday-year sex url photo tel tel-country-code tel-national tel-area-code tel-local "
    "tel-extension email impp webauthn")

# (element or "*" for every element, attribute): its keywords.
KEYWORDS = [
    ("*", "autocapitalize", "off none on sentences words characters"),
    ("*", "contenteditable", "true false plaintext-only"),
    ("*", "dir", "ltr rtl auto"),
    ("*", "draggable", "true false"),
    ("*", "enterkeyhint", "enter done go next previous search send"),
    ("*", "hidden", "hidden until-found"),
    ("*", "inputmode", "none text tel url email numeric decimal search"),
    ("*", "popover", "auto manual"),
    ("*", "spellcheck", "true false"),
    ("*", "translate", "yes no"),
    ("*", "writingsuggestions", "true false"),
    ("a", "target", TARGETS),
    ("a", "referrerpolicy", REFERRER),
    ("a", "rel", "alternate author bookmark external help license next nofollow noopener "
                 "noreferrer opener prev privacy-policy search tag terms-of-service"),
    ("area", "target", TARGETS),
    ("area", "referrerpolicy", REFERRER),
    ("area", "shape", "circle default poly rect"),
    ("area", "rel", "alternate author bookmark external help license next nofollow noopener "
                    "noreferrer opener prev privacy-policy search tag terms-of-service"),
    ("audio", "crossorigin", "anonymous use-credentials"),
    ("audio", "preload", "none metadata auto"),
    ("base", "target", TARGETS),
    ("button", "type", "submit reset button"),
    ("button", "formmethod", METHODS),
    ("button", "formenctype", ENCTYPES),
    ("button", "formtarget", TARGETS),
    ("button", "popovertargetaction", "toggle show hide"),
    ("form", "autocomplete", "on off"),
    ("form", "enctype", ENCTYPES),
    ("form", "method", METHODS),
    ("form", "target", TARGETS),
    ("form", "rel", "external help license next nofollow noopener noreferrer opener prev search"),
    ("iframe", "loading", "lazy eager"),
    ("iframe", "referrerpolicy", REFERRER),
    ("iframe", "sandbox", "allow-downloads allow-forms allow-modals allow-orientation-lock "
                          "allow-pointer-lock allow-popups allow-popups-to-escape-sandbox "
                          "allow-presentation allow-same-origin allow-scripts "
                          "allow-top-navigation allow-top-navigation-by-user-activation "
                          "allow-top-navigation-to-custom-protocols"),
    ("img", "crossorigin", "anonymous use-credentials"),
    ("img", "decoding", "sync async auto"),
    ("img", "fetchpriority", "high low auto"),
    ("img", "loading", "lazy eager"),
    ("img", "referrerpolicy", REFERRER),
    ("input", "type", "hidden text search tel url email password date month week time "
                      "datetime-local number range color checkbox radio file submit image "
                      "reset button"),
    ("input", "autocomplete", AUTOFILL),
    ("input", "formmethod", METHODS),
    ("input", "formenctype", ENCTYPES),
    ("input", "formtarget", TARGETS),
    ("input", "popovertargetaction", "toggle show hide"),
    ("link", "as", "fetch audio audioworklet document embed font image manifest object "
                   "paintworklet report script serviceworker sharedworker style track video "
                   "webidentity worker xslt"),
    ("link", "blocking", "render"),
    ("link", "crossorigin", "anonymous use-credentials"),
    ("link", "fetchpriority", "high low auto"),
    ("link", "referrerpolicy", REFERRER),
    ("link", "rel", "alternate canonical author dns-prefetch expect help icon license manifest "
                    "modulepreload next pingback preconnect prefetch preload prev "
                    "privacy-policy search stylesheet terms-of-service"),
    ("meta", "http-equiv", "content-language content-type default-style refresh set-cookie "
                           "x-ua-compatible content-security-policy"),
    ("meta", "name", "application-name author color-scheme description generator keywords "
                     "referrer theme-color"),
    ("ol", "type", "1 a A i I"),
    ("script", "blocking", "render"),
    ("script", "crossorigin", "anonymous use-credentials"),
    ("script", "fetchpriority", "high low auto"),
    ("script", "referrerpolicy", REFERRER),
    ("script", "type", "module importmap"),
    ("select", "autocomplete", AUTOFILL),
    ("style", "blocking", "render"),
    ("template", "shadowrootmode", "open closed"),
    ("textarea", "autocomplete", AUTOFILL),
    ("textarea", "wrap", "soft hard"),
    ("th", "scope", "row col rowgroup colgroup"),
    ("track", "kind", "subtitles captions descriptions chapters metadata"),
    ("video", "crossorigin", "anonymous use-credentials"),
    ("video", "preload", "none metadata auto"),
]


def main():
    out = [
        "# The facts the editor's HTML completion offers. Written by scripts/make_html_facts.py;",
        "# change that script and run it again rather than editing this file.",
        "source HTML Living Standard of the WHATWG, index of elements, "
        "attributes and event handlers, as of " + STANDARD_DATE + "; named character "
        "references from the WHATWG entities.json as in Python " + sys.version.split()[0] +
        " html.entities.html5",
        "# element NAME ATTRIBUTE... | void NAME... | global ATTRIBUTE... | boolean ATTRIBUTE...",
        "# keywords ELEMENT-or-* ATTRIBUTE KEYWORD... | entity NAME CODEPOINT... (hexadecimal)",
    ]
    for name, attributes in ELEMENTS.items():
        out.append(" ".join(["element", name] + attributes.split()))
    out.append("void " + VOID)
    out.append("global " + GLOBAL + " " + EVENT_HANDLERS)
    out.append("boolean " + BOOLEAN)
    for element, attribute, keywords in KEYWORDS:
        out.append(" ".join(["keywords", element, attribute] + keywords.split()))
    table = html.entities.html5
    for name in sorted(table, key=lambda n: (n.lower(), n)):
        points = " ".join("%X" % ord(c) for c in table[name])
        out.append("entity %s %s" % (name, points))
    target = pathlib.Path(__file__).resolve().parent.parent / "data" / "html" / "html_facts.txt"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text("\n".join(out) + "\n", encoding="ascii")
    print("wrote %s: %d elements, %d character references" % (target, len(ELEMENTS), len(table)))


if __name__ == "__main__":
    main()
