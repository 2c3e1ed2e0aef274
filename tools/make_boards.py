#!/usr/bin/env python3
"""Writes the decoration board scenes content/scenes/Decorate_<Board>.json from the table below,
and each board's headless scripts content/scripts/boards/Decorate_<Board>.txt (a whole play to
Done) and Decorate_<Board>_kept.txt (a second run over the same preferences).

Every board has the same layout: the dish on its plate in the middle, the category buttons in
a column on the left, the item panel on the right (three slots a category), the Done tick at
the place of every screen's Next button, the hint hand, the "no video" popup and the settings
strip. Each board row names its class, its LevelName and, per category, where the decoration
sits on the dish and its three items; RewardLockID holds the two locked items. The dish is the
board picture of the levels that end on the board (content/levels.json); a board no level
names is not written. Run from the repository root:

    python3 tools/make_boards.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = json.load(open(os.path.join(ROOT, 'content', 'sprites', 'sprites.json')))

DISH = (-1.2, -0.1)       # world position of the dish centre
PANEL = (5.9, -0.3)       # item panel centre
SLOT_ROWS = [2.2, 0.0, -2.2]

# place: (x, y, width, height) of the category's decoration, from the dish centre.
BOARDS = [
    dict(scene='Decorate_Cupcake', cls='Decorations', level='Cupcake', size=(3.6, 3.6),
         categories=[
             dict(place=(0, 0.95, 3.5, 2.3), items=['cream_pink', 'cream_chocolate', 'cream_mint']),
             dict(place=(0, 0.85, 2.6, 1.2), items=['sprinkles_rainbow', 'sprinkles_stars', 'sprinkles_chocolate']),
             dict(place=(0.05, 1.55, 1.0, 1.3), items=['cherry', 'strawberry', 'candle']),
         ], locks=[5, 8]),
    dict(scene='Decorate_ChocolateBiscuits', cls='DecorationsChocolateBiscuits', level='ChocolateBiscuits',
         size=(4.4, 2.9), fixed=True,
         categories=[
             dict(place=(0, 0.4, 2.6, 0.8),
                  items=['chips_dark', 'chips_white', 'sprinkles_rainbow', 'sprinkles_chocolate', 'sprinkles_stars',
                         'pine_nuts']),
         ], locks=[4, 5]),
    dict(scene='Decorate_Lemon', cls='DecorationsLemon', level='Lemon', size=(4.2, 3.3),
         categories=[
             dict(place=(0, 0.95, 2.6, 1.5), items=['cream_white', 'cream_lemon', 'cream_pink']),
             dict(place=(0.95, 0.8, 1.2, 1.0), items=['slice_lemon', 'slice_lime', 'slice_orange']),
             dict(place=(-0.9, 0.75, 1.2, 1.0), items=['leaves_mint', 'blueberries', 'sprinkles_stars']),
         ], locks=[5, 8], popups=2),
    dict(scene='Decorate_LavaCake', cls='Decorations', level='LavaCake', size=(3.4, 2.6),
         categories=[
             dict(place=(0.1, 1.05, 1.7, 1.1), items=['cream_white', 'cream_chocolate', 'cream_mint']),
             dict(place=(-0.7, 0.95, 0.8, 0.8), items=['strawberry', 'cherry', 'blueberries']),
             dict(place=(-0.15, 0.05, 1.9, 0.9), items=['sprinkles_stars', 'chips_white', 'leaves_mint']),
         ], locks=[5, 8]),
    dict(scene='Decorate_PumpkinSoup', cls='DecorationsPumpkinSoup', level='PumpkinSoup', size=(4.6, 3.2),
         categories=[
             dict(place=(-0.6, 0.75, 2.0, 1.1), items=['croutons', 'cheese_cubes', 'tomato_cubes']),
             dict(place=(0.8, 0.8, 1.9, 1.0), items=['seeds_pumpkin', 'seeds_sunflower', 'pine_nuts']),
             dict(place=(0.05, 1.05, 1.7, 1.0), items=['leaves_parsley', 'leaves_basil', 'spring_onion']),
         ], locks=[5, 8]),
    dict(scene='Decorate_Pasta', cls='DecorationsOnion', level='Pasta', size=(4.4, 3.3),
         categories=[
             dict(place=(0, 0.8, 2.6, 0.95), items=['cheese_grated', 'sesame_white', 'pine_nuts']),
             dict(place=(0.6, 0.75, 1.5, 0.85), items=['leaves_basil', 'leaves_parsley', 'spring_onion']),
             dict(place=(-0.8, 0.65, 1.3, 0.85), items=['cherry_tomatoes', 'olives', 'paprika']),
         ], locks=[5, 8]),
    dict(scene='Decorate_SweetandSourChicken', cls='DecorationsSweetandSourChicken', level='SweetandSourChicken',
         size=(4.6, 3.2),
         categories=[
             dict(place=(0, 0.95, 3.2, 1.3), items=['sauce_sweetsour', 'sauce_ketchup', 'syrup_caramel']),
             dict(place=(0, 0.7, 3.0, 1.1), items=['sesame_white', 'sesame_black', 'paprika']),
             dict(place=(0.8, 0.75, 1.7, 1.1), items=['spring_onion', 'jalapeno', 'leaves_basil']),
             dict(place=(-0.9, 0.7, 1.7, 1.1), items=['pineapple', 'pepper_strips', 'tomato_cubes']),
         ], locks=[5, 11]),
    dict(scene='Decorate_CheeseStick', cls='DecorationsCheeseStick', level='CheeseStick', size=(4.2, 2.9),
         categories=[
             dict(place=(2.3, -0.8, 1.5, 1.3), items=['dip_ketchup', 'dip_cheese', 'dip_green']),
             dict(place=(0, 0.1, 3.0, 2.0), items=['leaves_parsley', 'paprika', 'sesame_black']),
             dict(place=(-2.3, -0.8, 1.3, 1.3), items=['cherry_tomatoes', 'carrot_sticks', 'olives']),
         ], locks=[5, 8]),
    dict(scene='Decorate_IceCream', cls='DecorationsIceCream', level='IceCream', size=(2.4, 3.84),
         categories=[
             dict(place=(0, 1.05, 1.9, 0.95), items=['syrup_chocolate', 'syrup_strawberry', 'syrup_caramel']),
             dict(place=(0.55, 1.55, 0.95, 0.85), items=['wafer_sticks', 'wafer_fan', 'cookie_piece']),
             dict(place=(-0.1, 0.95, 1.5, 1.0), items=['sprinkles_rainbow', 'chips_dark', 'blueberries']),
             dict(place=(-0.05, 1.85, 0.75, 0.95), items=['cherry', 'strawberry', 'candle']),
         ], locks=[5, 11]),
    dict(scene='Decorate_HotDog', cls='DecorationsHotDog', level='HotDog', size=(5.0, 2.7),
         categories=[
             dict(place=(0, 0.15, 4.0, 1.0), items=['sauce_ketchup', 'sauce_mustard', 'sauce_mayo']),
             dict(place=(0, 0.55, 3.2, 1.0), items=['onion_raw', 'fried_onions', 'jalapeno']),
             dict(place=(0, 0.75, 2.6, 0.9), items=['paprika', 'cheese_grated', 'leaves_parsley']),
         ], locks=[5, 8]),
    dict(scene='Decorate_Fritters', cls='Decorations', level='Fritters', size=(4.0, 2.4),
         categories=[
             dict(place=(0, 0.45, 3.0, 1.0), items=['syrup_chocolate', 'syrup_caramel', 'syrup_strawberry']),
             dict(place=(0, 0.95, 1.2, 0.85), items=['cream_white', 'cream_pink', 'cream_chocolate']),
             dict(place=(1.25, 0.1, 1.1, 0.85), items=['strawberry', 'blueberries', 'sprinkles_rainbow']),
         ], locks=[5, 8]),
    dict(scene='Decorate_Mexican', cls='DecorationsMexican', level='Mexican', size=(5.0, 3.2),
         categories=[
             dict(place=(0, 0.45, 3.8, 1.0), items=['tomato_cubes', 'pineapple', 'jalapeno']),
             dict(place=(0, 0.85, 3.4, 1.0), items=['guacamole', 'sour_cream', 'cream_white']),
             dict(place=(0, 0.3, 3.6, 1.1), items=['cheese_grated', 'leaves_parsley', 'olives']),
         ], locks=[5, 8]),
    dict(scene='Decorate_PotPie', cls='DecorationsPotPie', level='PotPie', size=(4.6, 3.2),
         categories=[
             dict(place=(0, 0.85, 1.7, 1.7), items=['pastry_leaf', 'pastry_star', 'pastry_heart']),
             dict(place=(0, 0.65, 3.2, 1.0), items=['sesame_white', 'seeds_pumpkin', 'paprika']),
             dict(place=(1.5, 0.6, 1.3, 1.0), items=['peas', 'leaves_parsley', 'cherry_tomatoes']),
         ], locks=[5, 8]),
]


def rect(w, h):
    return {'class': 'UiRect', 'size': [round(w, 3), round(h, 3)]}


def image(sprite, raycast=False, **more):
    c = {'class': 'Image', 'sprite': sprite}
    if not raycast:
        c['raycastTarget'] = False
    c.update(more)
    return c


MIN_TOUCH = 1.3  # shortest side of anything a child presses


def fit(sprite, box, touch=False):
    """The sprite's size scaled to fit a box x box square; a pressable one keeps its shorter
    side at MIN_TOUCH or more."""
    w, h = SPRITES[sprite]['size']
    k = box / max(w, h)
    if touch:
        k = max(k, MIN_TOUCH / min(w, h))
    return w * k, h * k


def click(*bindings):
    return {'class': 'Button', 'onClick': list(bindings)}


def bind(target, method, arg=None):
    b = {'target': target, 'method': method}
    if arg is not None:
        b['arg'] = arg
    return b


def settings_objects():
    """The settings strip of a board (music, sound, home), its panel see-through."""
    return [{'template': 'Settings/StripBoard',
             'set': {'StripMask': {'components': {'Image': {'color': [1, 1, 1, 0.7]}}}}}]


def popup(name):
    return {'template': 'Board/NoVideo', 'name': name}


def instance(template, name=None, position=None, **components):
    """An instance of a template: its name, position and field overrides by class."""
    entry = {'template': template}
    if name is not None:
        entry['name'] = name
    if position is not None:
        entry['position'] = position
    if components:
        entry['components'] = components
    return entry


def board_scene(b):
    fixed = b.get('fixed', False)
    cats = b['categories']
    per = len(cats[0]['items'])  # items per category (Panel2Count)
    items = [item for c in cats for item in c['items']]
    slots = len(items) if fixed else per
    popups = b.get('popups', 1)
    dx, dy = DISH
    dw, dh = b['size']

    # The dish, its plate and the decoration places (children of the dish, so that the
    # finished product springs as one).
    places = []
    for n, c in enumerate(cats):
        x, y, w, h = c['place']
        places.append({'name': 'Place%d' % n, 'active': False, 'position': [x, y],
                       'components': [rect(w, h), image(c['items'][0])]})
    dish = {'name': 'Dish', 'position': [dx, dy],
            'components': [rect(dw, dh), image(b['dish'])], 'children': places}
    plate = {'name': 'Plate', 'position': [dx, dy - dh / 2 + 0.15], 'components': [rect(6.2, 2.3), image('plate')]}
    hit = {'name': 'Hit', 'position': [dx, dy + 0.3]}

    # Category buttons, each with the picture of its first item.
    buttons = []
    step = 1.9 if len(cats) <= 3 else 1.75
    top = (len(cats) - 1) * step / 2 + 0.2
    for n, c in enumerate(cats):
        w, h = fit(c['items'][0], 1.15)
        calls = [bind('Board', 'Panel1BtnClick', n)]
        if fixed:
            calls.append(bind('Board', 'CheckRewardLocks'))
        button = instance('Board/Category', 'Category%d' % n, [-7.2, round(top - n * step, 3)],
                          Button={'onClick': calls})
        button['set'] = {'Category/Icon': {'components': {'UiRect': {'size': rect(w, h)['size']},
                                                          'Image': {'sprite': c['items'][0]}}}}
        buttons.append(button)

    # The item panel: slots in a column (two columns for a fixed panel of six).
    slot_objs = []
    for i in range(slots):
        if fixed:
            sx, sy = (-1.15 if i % 2 == 0 else 1.15), SLOT_ROWS[i // 2]
            sprite = items[i]
        else:
            sx, sy, sprite = 0, SLOT_ROWS[i], items[i]
        w, h = fit(sprite, 1.9, touch=True)
        slot_objs.append(instance('Board/Slot', str(i), [sx, sy], UiRect={'size': rect(w, h)['size']},
                                  Image={'sprite': sprite}))
    panel = {'name': 'Panel2', 'active': False, 'position': [PANEL[0] - 0.2, PANEL[1]] if fixed else list(PANEL),
             'components': [rect(4.6 if fixed else 3.4, 7.2), image('panel')],
             'children': [{'name': 'Slots', 'children': slot_objs}]}

    # A locked topping's video button is a badge on the right of the slot (the button
    # stands at the slot's centre; its pivot puts the picture beside it), so that the topping
    # stays in sight: pressed, the topping shakes with the padlock sound (lockShake), while
    # only the badge asks for the video.
    rewards = [instance('Board/Reward', 'Reward%d' % i) for i in range(slots)]
    # Idle video buttons wait inactive on the screen (nothing there is off the screen).
    idle = {'name': 'RewardIdle', 'position': [0, 0], 'children': rewards}

    # The Done tick stands where every screen has its Next button (Shared/NextButton's place),
    # clear of the bottom 12% of the screen; the item panel closes as it shows
    # (closePanelWhenDone). One tap finishes.
    done_calls = [bind('Settings', 'BtnClickSnd')]
    if fixed:
        done_calls += [bind('Board', 'DoneBtnClick'), bind('Settings', 'RevealSnd')]
    done_calls.append(bind('Switch', 'LoadLevel', 'LevelDone'))
    done = instance('Shared/NextButton', 'DoneBtn', None, Image={'sprite': 'btn_done'},
                    Button={'onClick': done_calls})
    burst = {'template': 'Board/DropPart'}  # on the dish centre, DISH

    board = {
        'class': b['cls'],
        'Panel2': 'Canvas/Panel2', 'MainHit': 'Canvas/Hit', 'ParentObj': 'Canvas/DragLayer',
        'DoneBtn': 'Canvas/DoneBtn', 'DropPart': 'Canvas/DropPart',
    }
    if fixed:
        board['FinalProduct'] = 'Canvas/Dish'
    board.update({
        'Panel2Count': per,
        'Panel2Content': ['Canvas/Panel2/Slots/%d' % i for i in range(slots)],
        'MainContent': ['Canvas/Dish/Place%d' % n for n in range(len(cats))],
        'Panel2Spr': items, 'MainSpr': items,
        'CheckArr': [0] * len(cats),
        'IsSetNative': not fixed,
        'isRewardAvailable': True,
        'RewardButtons': ['Canvas/RewardIdle/Reward%d' % i for i in range(slots)],
        'AdPopups': ['Canvas/NoVideo%d' % i for i in range(popups)],
        'RewardButtonParent': 'Canvas/RewardIdle',
        'RewardLockID': b['locks'],
        'LevelName': b['level'],
        'lockShake': True,
        'closePanelWhenDone': True,
    })

    # The hint hand (BoardHint) goes over everything but the settings strip and the popups.
    hand = {'template': 'Shared/Hand'}
    hint = {'class': 'BoardHint', 'HandAnim': 'Canvas/Hand',
            'Categories': ['Canvas/Category%d' % n for n in range(len(cats))]}

    canvas = [{'template': 'Shared/Background'}, {'template': 'Shared/TableTop'},
              plate, dish, hit] + buttons + [panel]
    if not fixed and slots == 3:
        # Board/Controls: the same pieces as below for the usual board.
        canvas += [{'template': 'Board/Controls'}] + [popup('NoVideo%d' % i) for i in range(1, popups)]
    else:
        canvas += [idle, {'name': 'DragLayer'}, done, burst, hand]
        # The popups come last: they cover everything, the settings strip included.
        canvas += settings_objects() + [popup('NoVideo%d' % i) for i in range(popups)]
    objects = [
        {'template': 'Shared/Camera'},
        {'template': 'Settings/Manager'},
        {'template': 'Shared/Switch'},
        {'template': 'Shared/Banner'},
        {'name': 'Board', 'components': [board, hint]},
        {'name': 'Canvas', 'children': canvas},
    ]
    return {'objects': objects}


def open_category(lines, b, n):
    lines.append('tap Canvas/Category%d' % n)
    lines.append('expect-active Canvas/Panel2')
    lines.append('wait 0.2')


def slot_of(b, item):
    """The slot path that holds `item` once its category is open."""
    if b.get('fixed'):
        return 'Canvas/Panel2/Slots/%d' % item
    return 'Canvas/Panel2/Slots/%d' % item  # slots are named with their item number


def category_of(b, item):
    return 0 if b.get('fixed') else item // len(b['categories'][0]['items'])


def play_script(b):
    name = b['scene']
    fixed = b.get('fixed', False)
    cats = b['categories']
    per = len(cats[0]['items'])
    lock = b['locks'][0]
    c = category_of(b, lock)
    popup = 'Canvas/NoVideo%d' % (1 if b.get('popups', 1) == 2 else 0)
    button = 'Canvas/Panel2/%d' % lock
    lines = [
        '# %s: a topping of every category dropped on the dish; the locked topping %d three ways' % (name, lock),
        '# (a video closed early, no video ready, a video watched to the end; a grown-up passes',
        '# the parental gate before each video) and dropped; then Done.',
        '# Run: kitchen --headless --scene %s --script content/scripts/boards/%s.txt --prefs FILE' % (name, name),
        '# with a fresh FILE; %s_kept.txt then checks, with the same FILE, that the unlock was kept.' % name,
        'expect-log "HandleRewardBasedVideoLoaded event received" within 2',
    ]
    for n in range(len(cats)):
        if n == c:
            continue
        open_category(lines, b, n)
        lines.append('drag %s Canvas/Hit' % slot_of(b, n * per))
        lines.append('expect-active Canvas/Dish/Place%d' % n)
    open_category(lines, b, c)
    lines += [
        '# Locked: its reward button covers it; the category has no decoration yet, so no Done.',
        'expect-active %s' % button,
        'expect-inactive Canvas/DoneBtn',
        'screenshot %s-locked.png' % name,
        '# A video closed before its reward; the reloads after it fail, so no video is ready.',
        'ads rewarded close-early',
        'ads rewarded fail',
        'ads rewarded fail',
        'tap %s' % button,
        'expect-active ParentalGate/Panel  # a grown-up passes the parental gate first',
        'answer-gate',
        'expect-log "HandleRewardBasedVideoClosed event received" within 5',
        'expect-log "HandleRewardBasedVideoFailedToLoad event received" within 2',
        'expect-active %s' % button,
        '# No video ready: the popup; the board asks for a new video, the topping stays locked.',
        'tap %s' % button,
        'expect-active %s' % popup,
        'screenshot %s-no-video.png' % name,
        'tap %s/Close' % popup,
        'expect-inactive %s' % popup,
        'expect-active %s' % button,
        '# The new video has loaded: watched to the end, the topping unlocks and is dropped.',
        'wait 1',
        'tap %s' % button,
        'expect-active ParentalGate/Panel  # a grown-up passes the parental gate first',
        'answer-gate',
        'expect-log "Rewarding Method Ended" within 4',
        'expect-pref REWARD%s%d 1' % (b['level'], lock),
        'expect-inactive Canvas/RewardIdle/REWARD',
        'drag %s Canvas/Hit' % slot_of(b, lock),
        'expect-active Canvas/Dish/Place%d' % c,
        'expect-active Canvas/DoneBtn',
        'wait 0.3',
        'screenshot %s-decorated.png' % name,
        'tap Canvas/DoneBtn',
    ]
    lines += ['# Done goes through LevelDone to the done screen of the level (level 1 when started with --scene).',
              'expect-active Canvas/ToMenu within 2']
    return '\n'.join(lines) + '\n'


def kept_script(b):
    name = b['scene']
    lock, other = b['locks']
    lines = [
        '# %s, second run over the preferences of %s.txt: topping %d stays unlocked,' % (name, name, lock),
        '# topping %d is still locked.' % other,
    ]
    lines.append('expect-pref REWARD%s%d 1' % (b['level'], lock))
    open_category(lines, b, category_of(b, lock))
    lines += [
        'drag %s Canvas/Hit' % slot_of(b, lock),
        'expect-active Canvas/Dish/Place%d' % category_of(b, lock),
    ]
    open_category(lines, b, category_of(b, other))
    lines += ['expect-active Canvas/Panel2/%d' % other]
    return '\n'.join(lines) + '\n'


def dumps(value, indent=0, width=120, lead=0):
    """JSON with a value on one line where it fits in `width` (after `lead` characters of its
    line), else one member a line; a template's instance takes a longer line."""
    flat = json.dumps(value, separators=(', ', ': '))
    fits = width + (60 if isinstance(value, dict) and 'template' in value else 0)
    if indent + lead + len(flat) <= fits or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = ' ' * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ': ' + dumps(v, indent + 2, width, len(json.dumps(k)) + 2)
                 for k, v in value.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * indent + '}'
    items = [pad + dumps(v, indent + 2, width) for v in value]
    return '[\n' + ',\n'.join(items) + '\n' + ' ' * indent + ']'


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)
    print('wrote', os.path.relpath(path, ROOT))


def board_dishes():
    """Board scene -> the dish sprite its levels show on it, from the level table."""
    dishes = {}
    for row in json.load(open(os.path.join(ROOT, 'content', 'levels.json')))['levels']:
        board, dish = row['board'], row['pictures']['board']
        if dishes.setdefault(board, dish) != dish:
            sys.exit('levels.json: level %d shows %s on %s, an earlier level %s' % (row['level'], dish, board,
                                                                                  dishes[board]))
    known = {b['scene'] for b in BOARDS}
    for board in dishes:
        if board not in known:
            sys.exit('levels.json names the board %s, which has no row in BOARDS' % board)
    return dishes


def main():
    scripts = os.path.join(ROOT, 'content', 'scripts', 'boards')
    os.makedirs(scripts, exist_ok=True)
    dishes = board_dishes()
    for b in BOARDS:
        if b['scene'] not in dishes:
            print('skipped', b['scene'], '(no level of content/levels.json ends on it)')
            continue
        b['dish'] = dishes[b['scene']]
        write(os.path.join(ROOT, 'content', 'scenes', b['scene'] + '.json'),
              dumps(board_scene(b)) + '\n')
        write(os.path.join(scripts, b['scene'] + '.txt'), play_script(b))
        write(os.path.join(scripts, b['scene'] + '_kept.txt'), kept_script(b))


if __name__ == '__main__':
    main()
