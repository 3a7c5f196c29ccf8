// The sura page as the program sees it.  Runs in the application's script
// world of every page (the page's own script is off) and is called by name
// from SuraPage, which is the only caller.  It reads the markup the composer
// writes and never changes what that markup says: marks are attributes,
// decorations stand in quiet spans, and hidden text is put back as it was.
var miravelSuraPage = (function () {
  'use strict';

  // --- What a verse is -------------------------------------------------
  // Each verse is a run of the body's children: its texts in display order
  // (p.main, then p.Trans), the separators between them (a p.Trans holding
  // only a picture, and the empty p its stray end tag leaves), the "." after
  // the texts (quieted into a span), the rule (p.tE) and last its label,
  // p.A1, reading "sura : verse".  Quiet spans the program adds (marks in
  // the margin) stand among them.  Anything else (the title, the opening
  // lines) belongs to no verse.

  function isLabel(e) {
    return !!e && e.tagName === 'P' && e.classList.contains('A1');
  }

  function isPart(e) {
    if (!e) return false;
    if (e.tagName === 'SPAN') return e.hasAttribute('aria-hidden');
    return e.tagName === 'P' &&
           (e.className === '' || e.classList.contains('main') || e.classList.contains('Trans') ||
            e.classList.contains('tE'));
  }

  function isSeparator(e) {
    return e.classList.contains('Trans') && e.querySelector('img') !== null &&
           e.textContent.trim() === '';
  }

  // A paragraph holding one library's text of the verse (empty when the
  // library lacks the verse or its text is hidden).
  function isText(e) {
    return e.tagName === 'P' && (e.classList.contains('main') || e.classList.contains('Trans')) &&
           !isSeparator(e);
  }

  function labels() {
    return document.body ? document.body.querySelectorAll(':scope > p.A1') : [];
  }

  function labelIndex(text) {
    var all = labels();
    for (var i = 0; i < all.length; ++i)
      if (all[i].textContent.trim() === text) return i;
    return -1;
  }

  function findLabel(text) {
    var i = labelIndex(text);
    return i < 0 ? null : labels()[i];
  }

  // The verse's parts before its label, in page order.
  function partsOf(label) {
    var parts = [];
    for (var p = label.previousElementSibling; isPart(p); p = p.previousElementSibling)
      parts.unshift(p);
    return parts;
  }

  // The verse's text paragraphs in display order.
  function textsOf(label) {
    return partsOf(label).filter(isText);
  }

  // The label of the verse an element of the body belongs to.
  function labelFor(e) {
    for (var p = e; isPart(p) || isLabel(p); p = p.nextElementSibling)
      if (isLabel(p)) return p;
    return null;
  }

  // The label of the first verse at or below the top of the view (the last
  // when all are scrolled past): labels stand in page order, so it is found
  // by halving.
  function topLabelIndex() {
    var all = labels();
    if (!all.length) return -1;
    var low = 0, high = all.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (all[middle].getBoundingClientRect().top >= 0) high = middle;
      else low = middle + 1;
    }
    return Math.min(low, all.length - 1);
  }

  // --- The page's own sheet ----------------------------------------------

  var sheetId = 'miravel-sura-page';
  var sheetText = '%SHEET%';

  function addSheet() {
    if (document.getElementById(sheetId) || !document.head) return;
    var style = document.createElement('style');
    style.id = sheetId;
    style.textContent = sheetText;
    document.head.appendChild(style);
  }

  // --- Hidden texts --------------------------------------------------------
  // A hidden text leaves the page: its paragraph keeps its place and height,
  // empty, so neither copy, search nor a screen reader meets the text.
  var hiddenTexts = new WeakMap();

  // The room is kept through the style attribute, never through p.style:
  // the engine writes an inline style changed that way back into the
  // attribute late, and a text shown again would come back with style="".
  function keepRoom(p, kept, height) {
    p.setAttribute('style', (kept.style ? kept.style + '; ' : '') + 'min-height: ' + height + 'px');
  }

  function hide(p) {
    if (hiddenTexts.has(p)) return false;
    var height = p.getBoundingClientRect().height;
    var next = p.nextElementSibling;
    var nextTop = next ? next.getBoundingClientRect().top : 0;
    var kept = {nodes: document.createDocumentFragment(), style: p.getAttribute('style')};
    while (p.firstChild) kept.nodes.appendChild(p.firstChild);
    hiddenTexts.set(p, kept);
    p.setAttribute('data-hidden-text', '');
    keepRoom(p, kept, height);
    // A margin of the text's own that reached through the paragraph went
    // with the text: the room is made up, so that nothing below moves.
    if (next) {
      var moved = nextTop - next.getBoundingClientRect().top;
      if (moved > 0) keepRoom(p, kept, height + moved);
    }
    return true;
  }

  function show(p) {
    var kept = hiddenTexts.get(p);
    if (!kept) return false;
    hiddenTexts.delete(p);
    p.appendChild(kept.nodes);
    p.removeAttribute('data-hidden-text');
    if (kept.style === null) p.removeAttribute('style');
    else p.setAttribute('style', kept.style);
    return true;
  }

  // --- The verbs -------------------------------------------------------------

  var currentAttributes = ['aria-current', 'data-current-verse', 'tabindex', 'role', 'aria-label',
                           'aria-describedby'];

  function clearMark() {
    if (!document.body) return;
    Array.prototype.forEach.call(
        document.body.querySelectorAll('[aria-current], [data-current-verse]'), function (e) {
          currentAttributes.forEach(function (name) { e.removeAttribute(name); });
          if (e.id.indexOf('current-verse-') === 0) e.removeAttribute('id');
        });
  }

  // Tells a screen reader the current verse's texts: those with text in
  // sight, in display order (a hidden text is left out until shown again).
  function describe(label) {
    Array.prototype.forEach.call(document.body.querySelectorAll('[data-current-verse]'),
                                 function (e) {
                                   e.removeAttribute('data-current-verse');
                                   if (e.id.indexOf('current-verse-') === 0) e.removeAttribute('id');
                                 });
    var texts = textsOf(label).filter(function (p) { return p.textContent.trim() !== ''; });
    texts.forEach(function (p, k) {
      p.setAttribute('data-current-verse', '');
      if (!p.id) p.id = 'current-verse-' + (k + 1);
    });
    label.setAttribute('aria-describedby', texts.map(function (p) { return p.id; }).join(' '));
  }

  function describeIfCurrent(label) {
    if (label && label.getAttribute('aria-current') === 'true') describe(label);
  }

  return {
    addSheet: addSheet,

    // Marks the verse whose label reads `text` as current: its label in the
    // highlight colour and focused, named by its label and described by its
    // texts for a screen reader, a bar beside its texts.  Without such a
    // label the page is left unmarked; answers whether it was found.
    markVerse: function (text) {
      addSheet();
      clearMark();
      var label = findLabel(text);
      if (!label) return false;
      label.setAttribute('aria-current', 'true');
      label.setAttribute('role', 'article');
      label.setAttribute('aria-label', text);
      describe(label);
      label.setAttribute('tabindex', '-1');
      label.focus({preventScroll: true});
      return true;
    },

    clearMark: function () { clearMark(); return true; },

    // The middle of the start of the verse's label in the page's pixels,
    // scrolled into view first where it is not; null without it.
    labelPoint: function (text) {
      var label = findLabel(text);
      if (!label) return null;
      var box = label.getBoundingClientRect();
      if (box.top < 0 || box.bottom > window.innerHeight) {
        label.scrollIntoView({block: 'center'});
        box = label.getBoundingClientRect();
      }
      return [box.left + Math.min(box.width, 40) / 2, box.top + box.height / 2];
    },

    // The verse under a point of the view (page pixels): the verse whose
    // texts, rule or label lie there, or between two verses the one below.
    // Answers {label, texts} or null.
    verseAt: function (x, y) {
      var body = document.body;
      if (!body || x < 0 || y < 0 || x >= window.innerWidth || y >= window.innerHeight)
        return null;
      var hit = document.elementFromPoint(x, y);
      while (hit && hit.parentElement !== body) hit = hit.parentElement;
      if (!hit) {
        // Between two paragraphs, or on text standing in the body itself.
        for (var e = body.firstElementChild; e && !hit; e = e.nextElementSibling)
          if (e.getBoundingClientRect().bottom > y) hit = e;
      }
      var label = hit ? labelFor(hit) : null;
      if (!label) return null;
      return {
        label: label.textContent,
        texts: textsOf(label).map(function (p) { return p.textContent; })
      };
    },

    // The verse's texts in display order, as the page shows them.
    verseTexts: function (text) {
      var label = findLabel(text);
      return label ? textsOf(label).map(function (p) { return p.textContent; }) : null;
    },

    topLabel: function () {
      var i = topLabelIndex();
      return i < 0 ? null : labels()[i].textContent.trim();
    },

    // Scrolls so that the verse starts at the top of the view: the label
    // before it just out of sight, the first verse from the page's top.
    scrollVerseToTop: function (text) {
      var all = labels();
      var i = labelIndex(text);
      if (i < 0) return false;
      try { layOutAround(all[i]); } catch (e) {}
      if (i === 0) {
        window.scrollTo(window.scrollX, 0);
      } else {
        // Whole pixels: the label before must end at or above the top.
        var before = all[i - 1].getBoundingClientRect();
        window.scrollTo(window.scrollX, Math.ceil(window.scrollY + before.bottom));
      }
      return true;
    },

    // Answers [whether verse `last` is on screen, whether verse `next` is on
    // the page]; a verse is the stretch from the label before it to its own.
    // With `move`, or the verse before on screen, a next verse whose label is
    // out of view is scrolled to the top.
    follow: function (last, next, move) {
      var all = labels();
      function top(i) { return i > 0 ? all[i - 1].getBoundingClientRect().bottom : 0; }
      var height = window.innerHeight;
      var l = labelIndex(last), n = labelIndex(next);
      var lastOnScreen = l >= 0 && top(l) < height && all[l].getBoundingClientRect().bottom > 0;
      if (n >= 0 && (move || lastOnScreen)) {
        var box = all[n].getBoundingClientRect();
        if (box.top < 0 || box.bottom > height) window.scrollBy(0, top(n));
      }
      return [lastOnScreen, n >= 0];
    },

    // Hides or shows the text at display position `position` of a verse;
    // answers whether anything changed.
    hideText: function (text, position) {
      var label = findLabel(text);
      var p = label ? textsOf(label)[position] : null;
      if (!p || !hide(p)) return false;
      describeIfCurrent(label);
      return true;
    },
    showText: function (text, position) {
      var label = findLabel(text);
      var p = label ? textsOf(label)[position] : null;
      if (!p || !show(p)) return false;
      describeIfCurrent(label);
      return true;
    },
    showAllTexts: function () {
      if (!document.body) return 0;
      var shown = 0;
      Array.prototype.forEach.call(document.body.querySelectorAll('[data-hidden-text]'),
                                   function (p) { if (show(p)) ++shown; });
      if (shown) describeIfCurrent(document.body.querySelector('[aria-current]'));
      return shown;
    },

    // Keeps the separators' pictures, the empty paragraphs and the "." after
    // the texts from screen readers; an empty verse text stays in sight.
    quietSeparators: function () {
      var body = document.body;
      if (!body) return 0;
      var marked = 0;
      Array.prototype.forEach.call(body.children, function (e) {
        if (e.tagName !== 'P' || e.hasAttribute('aria-hidden')) return;
        var picture = e.textContent.trim() === '' &&
                      (e.className === '' || e.classList.contains('tE') || isSeparator(e));
        if (!picture) return;
        e.setAttribute('aria-hidden', 'true');
        ++marked;
      });
      var dots = [];
      for (var node = body.firstChild; node; node = node.nextSibling)
        if (node.nodeType === Node.TEXT_NODE && node.data.trim() === '.') dots.push(node);
      dots.forEach(function (dot) {
        var quiet = document.createElement('span');
        quiet.setAttribute('aria-hidden', 'true');
        body.insertBefore(quiet, dot);
        quiet.appendChild(dot);
      });
      return marked + dots.length;
    },

    // Notes in the margin beside verses: each mark {verse, lines: [[class,
    // text]]} goes in a quiet span of class `markClass` before the verse's
    // first part, its lines in a span of class `noteClass`, on the side the
    // verse's first text starts from; the marks of that class placed before
    // go first.  `style` is the marks' own sheet.
    placeMarginMarks: function (sura, markClass, noteClass, marks, style) {
      var body = document.body;
      if (!body) return -1;
      addSheet();
      var sheet = document.getElementById(markClass + '-style');
      if (!sheet && document.head) {
        sheet = document.createElement('style');
        sheet.id = markClass + '-style';
        sheet.textContent = style;
        document.head.appendChild(sheet);
      }
      Array.prototype.forEach.call(body.querySelectorAll(':scope > span.' + markClass),
                                   function (e) { body.removeChild(e); });
      var byLabel = {};
      marks.forEach(function (m) { byLabel[sura + ' : ' + m.verse] = m; });
      var placed = 0;
      Array.prototype.forEach.call(labels(), function (label) {
        var mark = byLabel[label.textContent.trim()];
        var parts = mark ? partsOf(label) : [];
        if (!parts.length) return;
        var first = parts[0];
        var span = document.createElement('span');
        span.className = markClass + ' margin-mark';
        span.setAttribute('aria-hidden', 'true');
        if (first.tagName === 'P' && first.getAttribute('dir') !== 'rtl')
          span.classList.add('at-left');
        var note = document.createElement('span');
        note.className = noteClass + ' margin-note';
        mark.lines.forEach(function (line) {
          var part = document.createElement('span');
          part.className = line[0];
          part.textContent = line[1];
          note.appendChild(part);
        });
        span.appendChild(note);
        body.insertBefore(span, first);
        ++placed;
      });
      return placed;
    },

    // Keeps each verse's last text, its rule and its label on one sheet of
    // paper; a verse without any text is not joined to the one above.
    groupForPrint: function (groupClass) {
      var body = document.body;
      if (!body) return 0;
      var made = 0;
      Array.prototype.forEach.call(labels(), function (label) {
        var texts = textsOf(label).filter(function (p) { return p.textContent.trim() !== ''; });
        var first = texts.length ? texts[texts.length - 1] : null;
        if (!first) return;
        var group = document.createElement('div');
        group.className = groupClass;
        group.style.breakInside = 'avoid';
        body.insertBefore(group, first);
        for (var node = first; node;) {
          var next = node.nextSibling;
          group.appendChild(node);
          if (node === label) break;
          node = next;
        }
        ++made;
      });
      return made;
    },

    ungroupAfterPrint: function (groupClass) {
      var groups = document.querySelectorAll('div.' + groupClass);
      Array.prototype.forEach.call(groups, function (group) {
        var parent = group.parentNode;
        while (group.firstChild) parent.insertBefore(group.firstChild, group);
        parent.removeChild(group);
      });
      return groups.length;
    }
  };
})();
