#!/usr/bin/env python3
"""Writes the front-end scenes (boot, pre-menu, main menu with the shop,
level selections, wardrobe, loading) into content/scenes, in one look:
deep-navy rounded panels, sea-blue buttons with a darker bottom edge, gold
coins, coral for videos. Run it again after changing the look here."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

NAVY = [0.043, 0.102, 0.18, 0.9]
DIALOG = [0.05, 0.12, 0.21, 0.98]
NAVY_SOLID = [0.03, 0.08, 0.15, 1]
BLUE = [0.18, 0.58, 0.92, 1]
BLUE_EDGE = [0.1, 0.36, 0.62, 1]
CORAL = [1, 0.42, 0.35, 1]
CORAL_EDGE = [0.7, 0.25, 0.2, 1]
GREEN = [0.2, 0.72, 0.45, 1]
GREEN_EDGE = [0.1, 0.45, 0.27, 1]
GOLD = [1, 0.79, 0.2, 1]
WHITE = [1, 1, 1, 1]
PALE = [0.66, 0.78, 0.91, 1]
GREY = [0.35, 0.4, 0.48, 1]
GREY_EDGE = [0.2, 0.24, 0.3, 1]

MIDDLE = 4  # TextAnchor.MiddleCenter
MIDDLE_LEFT = 3

# A button face: the full width, 6 px short at the bottom, so the darker
# edge shows there.
EDGE_FACE = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "anchoredPosition": [0, 3], "sizeDelta": [0, -6]}


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(color, sprite=None, sliced=False, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text_comp(s, size=36, color=WHITE, bold=False, align=MIDDLE):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def obj(name, comps, children=None, active=True, **extra):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def label(name, s, pos=(0, 0), size=(600, 80), font=36, color=WHITE, bold=False, anchor=(0.5, 0.5),
          align=MIDDLE, active=True):
    return obj(name, [rt(pos, size, anchor), text_comp(s, font, color, bold, align)], active=active)


def listener(path, method, args=None, component=None):
    target = {"ref": path}
    if component:
        target["component"] = component
    call = {"target": target, "method": method}
    if args is not None:
        call["args"] = args
    return call


def button(name, caption, pos, size, clicks, color=BLUE, edge=BLUE_EDGE, anchor=(0.5, 0.5),
           icon=None, font=42, active=True, interactable=True, extra_children=None, pivot=None):
    """A rounded button: a darker bottom edge under its face, an optional
    icon left of the caption."""
    face = obj("Face", [EDGE_FACE,
                        image(color, "ui/round_rect", True, raycastTarget=False)])
    children = [face]
    text_x = 0
    if icon:
        isz = min(size[1] - 28, 64)
        children.append(obj("Icon", [rt((-size[0] / 2 + 24 + isz / 2, 3), (isz, isz)),
                                     image(WHITE if icon not in ("play",) else WHITE, icon,
                                           raycastTarget=False)]))
        text_x = isz / 2 + 8
    if caption is not None:
        children.append(obj("Caption", [rt((text_x, 3), (size[0] - 2 * abs(text_x) - 24, size[1] - 10)),
                                        text_comp(caption, font, WHITE, True)]))
    children += extra_children or []
    btn = {"type": "Button", "onClick": clicks}
    if not interactable:
        btn["interactable"] = False
    return obj(name, [rt(pos, size, anchor, pivot), image(edge, "ui/round_rect", True), btn], children,
               active=active)


def icon_button(name, icon, pos, clicks, anchor=(0, 1), color=BLUE, edge=BLUE_EDGE, size=110):
    return obj(name, [rt(pos, (size, size), anchor), image(edge, "ui/round_rect", True),
                      {"type": "Button", "onClick": clicks}],
               [obj("Face", [EDGE_FACE,
                             image(color, "ui/round_rect", True, raycastTarget=False)]),
                obj("Icon", [rt((0, 3), (size - 44, size - 44)), image(WHITE, icon, raycastTarget=False)])])


def back_button(clicks):
    """Top-left back button, inside the 64 px safe margin."""
    return icon_button("BackBtn", "arrow_left", (64 + 55, -64 - 55), clicks)


def back_key(*buttons):
    """Escape (the phone's back key) presses the first of these a player could."""
    return obj("BackKey", [{"type": "BackKey", "buttons": [{"ref": b, "component": "Button"} for b in buttons]}])


def coin_pill(text_name="Coins", value="500", anchor=(1, 1), pos=(-64 - 170, -64 - 50)):
    return obj("CoinPill", [rt(pos, (340, 100), anchor), image(NAVY, "ui/round_rect", True)], [
        obj("Coin", [rt((-110, 0), (72, 72)), image(WHITE, "coin")]),
        obj(text_name, [rt((30, 0), (220, 90)), text_comp(value, 48, GOLD, True)]),
    ])


def panel(name, size, children, pos=(0, 0), active=True, color=NAVY, anchor=(0.5, 0.5)):
    return obj(name, [rt(pos, size, anchor), image(color, "ui/round_rect", True)], children, active=active)


def modal(name, title, body, buttons, size=(1000, 600), active=False):
    """A centred dialog over a dimmed screen."""
    inner = [label("Title", title, (0, size[1] / 2 - 80), (size[0] - 80, 90), 64, WHITE, True)]
    if body:
        inner.append(label("Body", body, (0, 40), (size[0] - 120, 200), 34, PALE))
    inner += buttons
    return obj(name, [rt(stretch=True), image([0, 0, 0, 0.55])],
               [panel("Dialog", size, inner, color=[0.05, 0.12, 0.21, 0.98])], active=active)


def background(top=(0.02, 0.16, 0.3), name="Background", bubbles=True):
    """A deep-sea gradient: bands from a lighter surface to the dark deep,
    with a few bubbles rising."""
    bands = []
    n = 8
    for i in range(n):
        t = i / (n - 1)
        c = [top[0] * (1 - 0.75 * t), top[1] * (1 - 0.7 * t), top[2] * (1 - 0.6 * t), 1]
        bands.append(obj("Band%d" % i, [{"type": "RectTransform", "anchorMin": [0, 1 - (i + 1) / n],
                                         "anchorMax": [1, 1 - i / n], "sizeDelta": [0, 2]},
                                        image(c, raycastTarget=False)]))
    if bubbles:
        spots = [(0.08, 0.2, 40), (0.12, 0.45, 22), (0.2, 0.75, 30), (0.85, 0.3, 36), (0.9, 0.62, 20),
                 (0.78, 0.85, 28), (0.5, 0.1, 18), (0.35, 0.92, 16), (0.64, 0.55, 14)]
        for k, (x, y, r) in enumerate(spots):
            bands.append(obj("Bubble%d" % k, [rt((0, 0), (r * 2, r * 2), (x, y)),
                                              image([0.75, 0.9, 1, 0.18], "ui/circle", raycastTarget=False)]))
        # Light shafts from the surface.
        for k, (x, w) in enumerate(((0.22, 90), (0.26, 50), (0.55, 110), (0.6, 40), (0.82, 70))):
            bands.append(obj("Shaft%d" % k, [rt((0, -300), (w, 760), (x, 1)),
                                             image([0.6, 0.85, 1, 0.035], raycastTarget=False)]))
    return obj(name, [rt(stretch=True)], bands)


def canvas(name, children, order=0):
    return obj(name, [{"type": "Canvas", "sortingOrder": order},
                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                       "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                      rt(stretch=True)], children)


def bar(name, path_prefix, pos=(0, -300), width=1100, fill_color=GOLD):
    return obj(name, [rt(pos, (width, 56)), image([0, 0, 0, 0.45], "ui/round_rect", True)], [
        obj("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, -16]},
                     image(fill_color, imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                           fillAmount=0)]),
    ])


def write(name, objects):
    path = os.path.join(ROOT, "scenes", name + ".json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def title_block(title, pos=(0, 330), size=96):
    return [label("Title", title, pos, (1400, 130), size, WHITE, True),
            obj("TitleShark", [rt((pos[0], pos[1] + 100), (110, 110)), image(WHITE, "shark")])]


# ---------------------------------------------------------------------------
# Services that live for the whole game, made in the boot scene.

def services():
    return [
        obj("Ads", [{"type": "MaxAdNetwork"},
                    {"type": "AdsManager", "maxAdNetwork": {"ref": "Ads", "component": "MaxAdNetwork"}},
                    {"type": "RewardedVideoDoor"}]),
        obj("Firebase", [{"type": "FirebaseAnalytics"}, {"type": "InitializeFirebase"}]),
        obj("ByteBrew", [{"type": "ByteBrewCustomEvents"}, {"type": "InitializeByteBrew"}]),
        obj("KeepAwake", [{"type": "dontSleepscreen"}]),
    ]


def boot():
    consent = modal("Consent", "Before you dive in",
                    "We use adverts and anonymous play statistics to keep Tidefang free. "
                    "Please read and accept our privacy policy.",
                    [button("PolicyBtn", "Privacy policy", (-230, -190), (400, 110),
                            [listener("Privacy", "link", component="privacy")], GREY, GREY_EDGE, font=36),
                     button("ExitBtn", "Exit", (-230, -190), (400, 110),
                            [listener("Privacy", "Exit", component="privacy")], GREY, GREY_EDGE,
                            active=False),
                     button("AgreeBtn", "Agree", (230, -190), (400, 110),
                            [listener("Privacy", "Agree", component="privacy")], GREEN, GREEN_EDGE)],
                    size=(1100, 640), active=False)
    boot_loading = obj("Loading", [rt(stretch=True),
                                   {"type": "loadingStart", "fillSpeed": 0.6,
                                    "loadingBar": {"ref": "Canvas/Loading/Bar"},
                                    "fillBar": {"ref": "Canvas/Loading/Bar/Fill", "component": "Image"}}],
                       [bar("Bar", "Canvas/Loading"),
                        label("Hint", "Warming up the ocean...", (0, -220), (1100, 60), 32, PALE)],
                       active=False)
    return services() + [
        obj("Privacy", [{"type": "privacy", "priv_Policy": {"ref": "Canvas/Consent"},
                         "loading": {"ref": "Canvas/Loading"}}]),
        canvas("Canvas", [background(), *title_block("TIDEFANG", (0, 200), 120), boot_loading, consent]),
    ]


def pre_menu():
    tips = ["Bite divers from behind: they can't see you coming.",
            "Eat fish to heal between fights.",
            "Wrecking boats and jet skis counts towards many missions.",
            "A rewarded video can revive you or add 60 seconds.",
            "Free mode lets you roam the bay and level up your shark.",
            "New sharks in the shop are stronger and faster."]
    next_icon = obj("Icon", [rt((0, 3), (48, 48)), image(WHITE, "arrow_right", raycastTarget=False)])
    return [canvas("Canvas", [
        background((0.03, 0.2, 0.34)),
        *title_block("TIDEFANG", (0, 260), 110),
        obj("Tips", [rt((0, -60), (1200, 220)), image(NAVY, "ui/round_rect", True),
                     {"type": "BeforeLoading", "FillSpeed": 0.3, "Tips": tips,
                      "tipsPnl": {"ref": "Canvas/Tips"},
                      "LoadingBar": {"ref": "Canvas/Bar/Fill", "component": "Image"},
                      "tipsTextField": {"ref": "Canvas/Tips/Tip", "component": "Text"}}], [
            label("Header", "TIP", (0, 60), (300, 60), 36, GOLD, True),
            label("Tip", tips[0], (-30, -30), (1000, 110), 34, WHITE),
            button("NextTip", None, (530, -70), (90, 90),
                   [listener("Canvas/Tips", "showTips", component="BeforeLoading")], GREY, GREY_EDGE,
                   extra_children=[next_icon]),
        ]),
        bar("Bar", "Canvas", (0, -320)),
        label("Loading", "Loading...", (0, -390), (600, 50), 30, PALE),
    ])]


def stage(name, position=(0, 0, 0)):
    """A lit display platform in front of the menu camera."""
    return obj(name, [], [
        obj("Platform", [{"type": "ModelRenderer", "model": "stage_platform"}], position=[0, -1.4, 0]),
        obj("SpawnPoint", [], position=[0, 0, 0]),
    ], position=list(position))


def camera_and_light(color=(0.05, 0.28, 0.42)):
    return [
        obj("MainCamera", [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [*color, 1],
                            "farClipPlane": 200}], tag="MainCamera", position=[0, 1.6, -9],
            rotation=[10, 0, 0]),
        obj("Sun", [{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1.1}], rotation=[45, -30, 0]),
        obj("Look", [{"type": "SceneRenderSettings", "fog": True, "fogColor": [*color, 1],
                      "fogDensity": 0.02, "ambientLight": [0.45, 0.55, 0.62, 1]}]),
    ]


MM = "MenuScreen/Canvas"
SHOP = "ShopScreen/Canvas"


def menu_call(method, args=None):
    return listener("Menu", method, args, "MainMenu")


def shop_call(method, args=None):
    return listener("ShopScreen", method, args, "Shop")


def main_menu_canvas():
    mp = "MenuScreen/Canvas/MainPanel"
    big = (560, 150)
    main_panel = obj("MainPanel", [rt(stretch=True)], [
        *title_block("TIDEFANG", (0, 290), 110),
        button("PlayBtn", "Play", (0, 110), big, [menu_call("PlayGame")], GREEN, GREEN_EDGE, icon="play",
               font=56),
        button("LevelsBtn", "Levels", (-225, -50), (420, 120), [menu_call("GoToLevelSelection")],
               icon="star"),
        button("WardrobeBtn", "Wardrobe", (225, -50), (420, 120),
               [listener("Menu", "Load", ["Wardrobe"], "GoToScene")], icon="heart"),
        button("MapsBtn", "Maps", (-225, -190), (420, 120), [menu_call("play")], icon="arrow_up"),
        button("DailyBtn", "Daily", (225, -190), (420, 120),
               [listener(MM + "/DailyPanel", "SetActive", [True])], GOLD, [0.7, 0.5, 0.1, 1], icon="coin"),
        button("VideoCoinsBtn", "+1000", (-64 - 170, 64 + 60), (340, 120), [menu_call("WatchVideo")],
               CORAL, CORAL_EDGE, anchor=(1, 0), icon="play"),
        button("NameBtn", "Name", (64 + 130 + 130, -64 - 55), (260, 110), [menu_call("ChangeName")],
               GREY, GREY_EDGE, anchor=(0, 1), font=38),
        obj("SoundBtn", [rt((-64 - 170 - 200 - 30, -64 - 55), (110, 110), (1, 1)),
                         image(BLUE_EDGE, "ui/round_rect", True),
                         {"type": "Button", "onClick": [menu_call("triggerAudio")]}],
            [obj("Face", [EDGE_FACE, image(BLUE, "ui/round_rect", True, raycastTarget=False)]),
             obj("Icon", [rt((0, 3), (66, 66)), image(WHITE, "play", raycastTarget=False)])]),
        button("RateBtn", "Rate", (64 + 130, 64 + 60), (260, 110),
               [listener(MM + "/Rate", "SetActive", [True])], GREY, GREY_EDGE, anchor=(0, 0), font=38),
        button("MoreBtn", "More games", (64 + 260 + 40 + 160, 64 + 60), (320, 110), [menu_call("moregames")],
               GREY, GREY_EDGE, anchor=(0, 0), font=36),
        back_button([menu_call("ExitWindow")]),
    ])
    coins = coin_pill("ScoreText")
    characters = []
    for i, (nm, tint) in enumerate((("Finn", BLUE), ("Marina", CORAL), ("Reef", GREEN))):
        characters.append(button("Player%dBtn" % (i + 1), nm, (-420 + 420 * i, -40), (360, 360),
                                 [menu_call("ChoosePlayer%d" % (i + 1))], tint,
                                 [tint[0] * 0.6, tint[1] * 0.6, tint[2] * 0.6, 1], font=44,
                                 extra_children=[obj("Picture", [rt((0, 40), (200, 200)),
                                                                 image(WHITE, "shark", raycastTarget=False)])]))
    for c in characters:
        c["children"][-2]["components"][0]["anchoredPosition"] = [0, -130]
    choose_player = obj("ChoosePlayerPnl", [rt(stretch=True), image([0, 0, 0, 0.55])], [
        panel("Dialog", (1400, 760), color=DIALOG, children=[label("Title", "Choose your diver", (0, 300), (1200, 90), 64, WHITE, True),
                                      *characters]),
        back_button([listener(MM + "/ChoosePlayerPnl", "SetActive", [False]),
                     listener(MM + "/MainPanel", "SetActive", [True])]),
    ], active=False)
    choose_game = obj("chooseGame", [rt(stretch=True), image([0, 0, 0, 0.55])], [
        panel("Dialog", (1300, 700), color=DIALOG, children=[
            label("Title", "Choose a map", (0, 260), (1100, 90), 64, WHITE, True),
            button("SelectGameBtn", None, (0, 110), (150, 150), [], GREY, GREY_EDGE,
                   extra_children=[]),
            button("CityBtn", "City bay", (-290, -120), (500, 160), [menu_call("PlayInCity", [True])],
                   icon="arrow_right", font=48),
            button("JungleBtn", "Jungle river", (290, -120), (500, 160), [menu_call("PlayInCity", [False])],
                   GREEN, GREEN_EDGE, icon="arrow_right", font=44),
            obj("MsgPnl", [rt((0, -270), (1000, 70))], [label("Msg", "Both maps lead to the missions",
                                                              (0, 0), (1000, 70), 32, PALE)]),
        ]),
        back_button([listener(MM + "/chooseGame", "SetActive", [False]),
                     listener(MM + "/MainPanel", "SetActive", [True])]),
    ], active=False)
    name_pnl = modal("NamePnl", "Your name", None, [
        obj("NameField", [rt((0, 20), (760, 120)), image([1, 1, 1, 0.95], "ui/round_rect", True),
                          {"type": "InputField", "characterLimit": 16,
                           "textComponent": {"ref": MM + "/NamePnl/Dialog/NameField/Text", "component": "Text"}}],
            [label("Text", "", (0, 0), (700, 100), 48, [0.05, 0.1, 0.2, 1], True)]),
        button("SaveBtn", "Save", (0, -190), (420, 120), [menu_call("SaveName")], GREEN, GREEN_EDGE),
    ], size=(1000, 560))
    exit_dlg = modal("Exit", "Leave the ocean?", "Your progress is saved.", [
        button("NoBtn", "Stay", (-230, -170), (400, 120), [menu_call("ExitNo")], GREEN, GREEN_EDGE),
        button("YesBtn", "Quit", (230, -170), (400, 120), [menu_call("Exityes")], CORAL, CORAL_EDGE),
    ])
    rate_dlg = modal("Rate", "Enjoying Tidefang?", "A rating helps other sharks find us.", [
        button("LaterBtn", "Later", (-230, -170), (400, 120),
               [menu_call("Ratelater"), listener(MM + "/Rate", "SetActive", [False])], GREY, GREY_EDGE),
        button("RateNowBtn", "Rate now", (230, -170), (400, 120),
               [menu_call("RateNow"), listener(MM + "/Rate", "SetActive", [False])], GOLD,
               [0.7, 0.5, 0.1, 1], icon="star"),
    ])
    bonus = modal("getBonusPnl", "Welcome bonus!", "Take a look at the shark shop: your first shark is free.", [
        button("NoBtn", "Later", (-230, -170), (400, 120), [menu_call("NoToBonus")], GREY, GREY_EDGE),
        button("YesBtn", "Show me", (230, -170), (400, 120), [menu_call("YesToBonus")], GREEN, GREEN_EDGE),
        icon_button("CloseBtn", "close", (-60, -60), [menu_call("ExitPnl")], anchor=(1, 1), color=GREY,
                    edge=GREY_EDGE, size=90),
    ])
    language = modal("languagePnl", "Language", "Choose the language of the game.", [
        button("EnglishBtn", "English", (0, -170), (440, 120),
               [listener(MM + "/languagePnl", "SetActive", [False])], GREEN, GREEN_EDGE),
    ])
    days = []
    for d in range(7):
        x = -480 + 160 * d
        days.append(obj("Day%d" % (d + 1), [rt((x, 40), (140, 220)), image([0.1, 0.22, 0.38, 1], "ui/round_rect", True)], [
            label("Name", "Day %d" % (d + 1), (0, 75), (140, 50), 28, PALE, True),
            obj("Icon", [rt((0, 10), (70, 70)), image(WHITE, "coin" if d + 1 not in (2, 4, 6, 7) else "star")]),
            label("Label", "", (0, -60), (140, 70), 28, WHITE, True),
            obj("Claimed", [rt((0, 0), (140, 220)), image([0.1, 0.6, 0.3, 0.6], "ui/round_rect", True)],
                [obj("Tick", [rt((0, 10), (80, 80)), image(WHITE, "star")])], active=False),
        ]))
    dp = MM + "/DailyPanel/Dialog"
    reward_pop = panel("RewardPopup", (700, 460), [
        label("Title", "You got", (0, 160), (600, 70), 48, WHITE, True),
        obj("Image", [rt((0, 40), (140, 140)), image(WHITE, "coin")]),
        label("Item", "", (0, -70), (640, 70), 44, GOLD, True),
        button("OkBtn", "Great!", (0, -170), (360, 110),
               [listener("DailyRewards", "ClosePrize", component="DailyRewardsInterface")], GREEN, GREEN_EDGE),
    ], active=False, color=NAVY_SOLID)
    daily = obj("DailyPanel", [rt(stretch=True), image([0, 0, 0, 0.55])], [
        panel("Dialog", (1300, 720), color=DIALOG, children=[
            label("Title", "Daily reward", (0, 280), (1100, 90), 64, WHITE, True),
            *days,
            label("Countdown", "", (0, -140), (800, 60), 34, PALE),
            button("ClaimBtn", "Claim", (0, -250), (440, 120),
                   [listener("DailyRewards", "Claim", component="DailyRewardsInterface")], GOLD,
                   [0.7, 0.5, 0.1, 1], icon="coin"),
            icon_button("CloseBtn", "close", (-60, -60),
                        [listener(MM + "/DailyPanel", "SetActive", [False])], anchor=(1, 1), color=GREY,
                        edge=GREY_EDGE, size=90),
            reward_pop,
        ]),
    ], active=False)
    return canvas("Canvas", [background((0.03, 0.22, 0.36)), main_panel, coins, choose_player, choose_game,
                             name_pnl, daily, rate_dlg, exit_dlg, bonus, language])


SHARKS = [("great_white", "Great white", "shark_great", 0),
          ("hammerhead", "Hammerhead", "shark_hammer", 500),
          ("tiger", "Tiger shark", "shark_tiger", 2500)]


def shop_screen():
    list_btn = "prefabs/ShopSharkButton.json"
    cv = canvas("Canvas", [
        # Dark bands top and bottom frame the stage in the middle.
        obj("TopShade", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "sizeDelta": [0, 250]}, image([0.02, 0.07, 0.14, 0.75], raycastTarget=False)]),
        obj("BottomShade", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                             "pivot": [0.5, 0], "sizeDelta": [0, 220]},
                            image([0.02, 0.07, 0.14, 0.8], raycastTarget=False)]),
        label("Title", "Shark shop", (0, -64 - 55), (800, 100), 72, WHITE, True, anchor=(0.5, 1)),
        label("PlayerName", "", (0, -64 - 130), (800, 50), 32, PALE, anchor=(0.5, 1)),
        back_button([listener("Menu", "GotoMainMenu", component="gameStartPoint")]),
        coin_pill("Coins"),
        obj("SharkList", [rt((0, 64 + 100), (900, 180), (0.5, 0)),
                          {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter"}]),
        # Shown with the buy button only, while the picked shark is not owned.
        button("BuyBtn", "Buy", (-64 - 230, -20), (460, 130), [shop_call("Buy")], GREEN, GREEN_EDGE,
               anchor=(1, 0.5), icon="coin", active=False, extra_children=[
                   obj("PricePanel", [rt((0, 140), (460, 120)), image(NAVY, "ui/round_rect", True)], [
                       obj("Coin", [rt((-150, 0), (70, 70)), image(WHITE, "coin")]),
                       label("Price", "", (40, 0), (300, 100), 56, GOLD, True),
                   ]),
                   button("VideoBtn", "Free with video", (0, -140), (460, 110), [shop_call("WatchVideo")],
                          CORAL, CORAL_EDGE, icon="play", font=34),
               ]),
        button("PlayBtn", "Missions", (-64 - 200, 64 + 100), (400, 140), [shop_call("GoToFreeMode", [False])],
               GREEN, GREEN_EDGE, anchor=(1, 0), icon="play", font=48),
        button("FreeModeBtn", "Free mode", (64 + 200, 64 + 100), (400, 140), [shop_call("GoToFreeMode", [True])],
               BLUE, BLUE_EDGE, anchor=(0, 0), icon="shark", font=46, interactable=False,
               extra_children=[
                   obj("LockShade", [rt((0, 0), (400, 140)), image([0.02, 0.05, 0.1, 0.6], "ui/round_rect", True,
                                                                   raycastTarget=False)]),
                   obj("LockIcon", [rt((150, 40), (64, 64)), image(WHITE, "lock", raycastTarget=False)]),
               ]),
        button("UnlockModeBtn", "Unlock", (64 + 200, 64 + 250), (300, 90), [shop_call("WatchVideoUnlockMode")],
               CORAL, CORAL_EDGE, anchor=(0, 0), icon="play", font=34),
        modal("NotEnoughCoins", "Not enough coins", "Win missions or watch a video to earn more.", [
            button("OkBtn", "OK", (0, -170), (400, 120),
                   [listener(SHOP + "/NotEnoughCoins", "SetActive", [False])], GREEN, GREEN_EDGE),
        ]),
    ], order=1)
    # Hide the mode overlays first in the button's children, as the shop expects.
    fm = [c for c in cv["children"] if c["name"] == "FreeModeBtn"][0]
    face, overlays = fm["children"][0], fm["children"][-2:]
    fm["components"][1] = face["components"][1]
    fm["components"][1]["raycastTarget"] = True
    fm["children"] = overlays + fm["children"][1:-2]
    catalogue = {"shark": [{"id": sid, "player": {"prefab": "prefabs/ShopShark_%s.json" % sid},
                            "icon": "shark", "price": price} for sid, _, _, price in SHARKS]}
    return obj("ShopScreen", [{
        "type": "Shop", "sharkData": catalogue,
        "spawnPoint": {"ref": "ShopScreen/Stage/SpawnPoint", "component": "Transform"},
        "btnShark": {"prefab": list_btn},
        "btnSharkSpawnPoint": {"ref": SHOP + "/SharkList"},
        "btnBuy": {"ref": SHOP + "/BuyBtn"}, "btnPlay": {"ref": SHOP + "/PlayBtn"},
        "pnlCoinsNotEnough": {"ref": SHOP + "/NotEnoughCoins"},
        "txtSharkPrice": {"ref": SHOP + "/BuyBtn/PricePanel/Price", "component": "Text"},
        "txtCoins": {"ref": SHOP + "/CoinPill/Coins", "component": "Text"},
        "ModeBtn": {"ref": SHOP + "/FreeModeBtn"}}],
        [stage("Stage"), cv], active=False)


def prefabs():
    for sid, nm, model, _ in SHARKS:
        doc = obj("ShopShark_" + sid, [{"type": "ModelRenderer", "model": model},
                                       {"type": "RotateObjectWithSwipe", "rotationSpeed": 0.6}],
                  rotation=[0, 60, 0], scale=[0.8, 0.8, 0.8])
        with open(os.path.join(ROOT, "prefabs", "ShopShark_%s.json" % sid), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    btn = obj("ShopSharkButton", [rt((0, 0), (220, 170)), image(BLUE_EDGE, "ui/round_rect", True),
                                  {"type": "Button"},
                                  {"type": "BtnSharkData",
                                   "imgShark": {"ref": "ShopSharkButton/Icon", "component": "Image"},
                                   "iconLock": {"ref": "ShopSharkButton/Lock"}}], [
        obj("Face", [EDGE_FACE, image(BLUE, "ui/round_rect", True, raycastTarget=False)]),
        obj("Icon", [rt((0, 5), (140, 140)), image(WHITE, "shark", raycastTarget=False)]),
        obj("Lock", [rt((70, 50), (60, 60)), image(WHITE, "lock", raycastTarget=False)]),
    ])
    with open(os.path.join(ROOT, "prefabs", "ShopSharkButton.json"), "w") as f:
        json.dump(btn, f, indent=1)
        f.write("\n")


def main_menu():
    shop = shop_screen()
    return camera_and_light() + [
        obj("Menu", [{"type": "MainMenu",
                      "MainPanel": {"ref": MM + "/MainPanel"}, "Rate": {"ref": MM + "/Rate"},
                      "chooseGame": {"ref": MM + "/chooseGame"},
                      "MsgPnl": {"ref": MM + "/chooseGame/Dialog/MsgPnl"},
                      "Exit": {"ref": MM + "/Exit"}, "languagePnl": {"ref": MM + "/languagePnl"},
                      "ChoosePlayerPnl": {"ref": MM + "/ChoosePlayerPnl"},
                      "getBonusPnl": {"ref": MM + "/getBonusPnl"}, "NamePnl": {"ref": MM + "/NamePnl"},
                      "PlayerName": {"ref": MM + "/NamePnl/Dialog/NameField", "component": "InputField"},
                      "PlayerNameInApp": {"ref": SHOP + "/PlayerName", "component": "Text"},
                      "volumeBtn": {"ref": MM + "/MainPanel/SoundBtn/Icon", "component": "Image"},
                      "volImg": ["close", "play"],
                      "playerImage": ["shark", "shark", "shark"],
                      "ScoreText": {"ref": MM + "/CoinPill/ScoreText", "component": "Text"},
                      "SelectGameBtn": {"ref": MM + "/chooseGame/Dialog/SelectGameBtn", "component": "Button"}},
                     {"type": "gameStartPoint", "MainMenu": {"ref": "MenuScreen"}, "InApp": {"ref": "ShopScreen"}},
                     {"type": "GoToScene"}]),
        obj("DailyRewards", [{"type": "DailyRewardsInterface", "rewards": "daily",
                              "panelReward": {"ref": MM + "/DailyPanel/Dialog/RewardPopup"},
                              "textItem": {"ref": MM + "/DailyPanel/Dialog/RewardPopup/Item", "component": "Text"},
                              "imageReward": {"ref": MM + "/DailyPanel/Dialog/RewardPopup/Image",
                                              "component": "Image"},
                              "claimButton": {"ref": MM + "/DailyPanel/Dialog/ClaimBtn", "component": "Button"},
                              "countdownText": {"ref": MM + "/DailyPanel/Dialog/Countdown", "component": "Text"},
                              "dayLabels": [{"ref": MM + "/DailyPanel/Dialog/Day%d/Label" % d, "component": "Text"}
                                            for d in range(1, 8)],
                              "claimedMarks": [{"ref": MM + "/DailyPanel/Dialog/Day%d/Claimed" % d}
                                               for d in range(1, 8)]}]),
        obj("MenuScreen", [], [main_menu_canvas()]),
        # The balance follows the wallet: daily claims and videos pay while the menu is open.
        obj("CoinShow", [{"type": "CoinLabel", "label": {"ref": MM + "/CoinPill/ScoreText", "component": "Text"}}]),
        shop,
    ]


def campaign_length():
    """One level icon per mission of the gameplay scene's campaign."""
    with open(os.path.join(ROOT, "scenes", "Bay.json")) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "QuestManager":
                return len(c["Quest"])
    raise SystemExit("frontend_scenes: no mission controller in scenes/Bay.json")


def level_selection(title, tint, manager_file="LevelProgress"):
    row = "Canvas/Scroll/Viewport/Row"
    return [
        obj("LevelManger", [{"type": "LevelManger", "TotalLevels": campaign_length(), "FileName": manager_file,
                             "zigzag": True, "icons": False,
                             "parentFirst": {"ref": row, "component": "Transform"},
                             "IconPrefab": {"prefab": "prefabs/LevelIcon.json"},
                             "scrollRect": {"ref": "Canvas/Scroll", "component": "ScrollRect"},
                             "Offset": 0}]),
        canvas("Canvas", [
            background(tint),
            label("Title", title, (0, -64 - 55), (1000, 110), 72, WHITE, True, anchor=(0.5, 1)),
            label("Hint", "Drag, scroll or use the arrow keys", (0, 64 + 40), (1000, 50), 30, PALE,
                  anchor=(0.5, 0)),
            # Not the scene's own level manager: on later visits it removes itself.
            back_button([listener("Nav", "Load", ["MainMenu"], "GoToScene")]),
            coin_pill("Coins", "500"),
            obj("Scroll", [rt((0, -20), (1700, 420)), image(NAVY, "ui/round_rect", True),
                           {"type": "ScrollRect", "vertical": False, "movementType": "Clamped",
                            "content": {"ref": row, "component": "RectTransform"},
                            "viewport": {"ref": "Canvas/Scroll/Viewport", "component": "RectTransform"}},
                           {"type": "ScrollRectInput"}], [
                obj("Viewport", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                  "sizeDelta": [-40, 0]}, {"type": "RectMask2D"}], [
                    obj("Row", [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                 "pivot": [0, 0.5], "sizeDelta": [2000, 360]},
                                {"type": "HorizontalLayoutGroup", "spacing": 50, "paddingLeft": 40,
                                 "paddingRight": 40, "fitContent": True}]),
                ]),
            ]),
            obj("CoinShow", [{"type": "CoinLabel", "label": {"ref": "Canvas/CoinPill/Coins", "component": "Text"}}]),
        ]),
        back_key("Canvas/BackBtn"),
        obj("Nav", [{"type": "GoToScene"}]),
    ]


def loading_scene():
    return [canvas("Canvas", [
        background((0.02, 0.18, 0.3)),
        *title_block("Diving in...", (0, 220), 96),
        label("Tip", "Tip: the shark heals a little with every fish it eats.", (0, -40), (1400, 80), 36, PALE),
        obj("Loader", [rt(stretch=True), {"type": "loading",
                                          "imgLoadingFill": {"ref": "Canvas/Bar/Fill", "component": "Image"}}]),
        bar("Bar", "Canvas", (0, -300)),
    ])]


def main_scene():
    """The first-time scene of the boot flow's first-time check: a short
    welcome that leads on to the pre-menu."""
    return [canvas("Canvas", [
        background((0.04, 0.24, 0.38)),
        *title_block("Welcome to Tidefang", (0, 200), 90),
        label("Body", "A hungry shark, a busy bay and thirty-five missions.", (0, 20), (1400, 80), 40, PALE),
        button("GoBtn", "Continue", (0, -220), (520, 150),
               [listener("Go", "Load", ["MainMenu"], "GoToScene")], GREEN, GREEN_EDGE, icon="play", font=52),
    ]), obj("Go", [{"type": "GoToScene"}])]


def main():
    prefabs()
    write("Boot", boot())
    write("PreMenu", pre_menu())
    write("MainMenu", main_menu())
    write("LevelSelection", level_selection("Choose a level", (0.03, 0.22, 0.36)))
    write("CityLevelSelection", level_selection("City bay", (0.06, 0.24, 0.42)))
    write("JungleLevelSelection", level_selection("Jungle river", (0.03, 0.26, 0.24)))
    write("Loading", loading_scene())
    write("5_MainScene", main_scene())




# ---------------------------------------------------------------------------
# The wardrobe: three characters with four skins each, five hats, three
# pairs of glasses. Skin and item names are their ownership keys.

CHARACTERS = [("Marina", "mermaid"), ("Coral", "bilkini"), ("Finn", "suit")]
SKIN_COLOURS = {
    "mermaid": [([0.15, 0.65, 0.6], [0.1, 0.4, 0.55]), ([0.95, 0.45, 0.6], [0.7, 0.2, 0.45]),
                ([0.55, 0.4, 0.9], [0.3, 0.2, 0.6]), ([1, 0.8, 0.25], [0.85, 0.5, 0.1])],
    "bilkini": [([1, 0.42, 0.35], [1, 0.9, 0.8]), ([0.2, 0.55, 0.95], [0.95, 0.95, 1]),
                ([0.3, 0.8, 0.4], [1, 0.95, 0.5]), ([0.15, 0.15, 0.2], [1, 0.79, 0.2])],
    "suit": [([0.12, 0.12, 0.16], [0.2, 0.5, 0.9]), ([0.9, 0.3, 0.1], [0.15, 0.15, 0.15]),
             ([0.1, 0.45, 0.35], [0.9, 0.9, 0.3]), ([0.85, 0.85, 0.9], [0.2, 0.3, 0.8])],
}
HAIR_COLOURS = [[0.35, 0.2, 0.1], [0.95, 0.8, 0.4], [0.85, 0.3, 0.15], [0.3, 0.6, 0.95]]
HATS = [("m_CapHat00", "hat_cap", 0), ("m_CowboyHat01", "hat_cowboy", 400),
        ("m_WitchHat01", "hat_witch", 600), ("m_CandleHat01", "hat_candle", 800),
        ("m_SharkHat01", "hat_shark", 1200)]
GLASSES = [("Line20", "glasses_round", 0), ("Line21", "glasses_square", 300),
           ("Line23", "glasses_star", 500)]


def write_json(rel, doc):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def wardrobe_content():
    for kind, skins in SKIN_COLOURS.items():
        for i, (a, b) in enumerate(skins):
            write_json("textures/%s-%d.json" % (kind, i),
                       {"type": "stripes", "size": 64, "along": "v", "count": 6, "softness": 0.5,
                        "colors": [a, b]})
    for i, c in enumerate(HAIR_COLOURS):
        write_json("textures/hair-%d.json" % i,
                   {"type": "gradient", "size": [8, 64], "along": "v",
                    "colors": [[min(1, x * 1.3) for x in c], c]})
    skin = [0.93, 0.74, 0.6]
    for _, kind in CHARACTERS:
        parts = [
            {"name": "torso", "parent": None, "shape": "capsule", "size": [0.42, 0.78], "segments": 14,
             "position": [0, 0.22, 0], "scale": [1, 1, 0.72], "color": [1, 1, 1], "slot": 0},
            {"name": "head", "parent": "torso", "shape": "ellipsoid", "size": [0.26, 0.3, 0.27],
             "segments": 14, "position": [0, 0.52, 0.01], "color": skin, "slot": 1},
            {"name": "hair", "parent": "head", "shape": "ellipsoid", "size": [0.29, 0.22, 0.3], "segments": 14,
             "position": [0, 0.06, -0.03], "color": [1, 1, 1], "slot": 1},
            {"name": "eye_left", "parent": "head", "shape": "ellipsoid", "size": [0.035, 0.045, 0.02],
             "position": [-0.05, 0.01, 0.13], "color": [0.05, 0.05, 0.1]},
            {"name": "eye_right", "parent": "head", "shape": "ellipsoid", "size": [0.035, 0.045, 0.02],
             "position": [0.05, 0.01, 0.13], "color": [0.05, 0.05, 0.1]},
            {"name": "arm_right", "parent": "torso", "shape": "capsule", "size": [0.11, 0.6], "segments": 8,
             "position": [0.26, 0.32, 0], "rotation": [0, 0, 12], "offset": [0, -0.27, 0], "color": skin,
             "slot": 1},
            {"name": "arm_left", "parent": "torso", "shape": "capsule", "size": [0.11, 0.6], "segments": 8,
             "position": [-0.26, 0.32, 0], "rotation": [0, 0, -12], "offset": [0, -0.27, 0], "color": skin,
             "slot": 1},
        ]
        if kind == "mermaid":
            parts.append({"name": "tail", "parent": "torso", "shape": "loft", "segments": 12,
                          "position": [0, -0.3, 0], "rotation": [90, 0, 0], "color": [1, 1, 1], "slot": 0,
                          "rings": [[0, 0.36, 0.26], [0.35, 0.3, 0.22], [0.7, 0.16, 0.12], [0.85, 0.06, 0.05]]})
            parts.append({"name": "fluke", "parent": "tail", "shape": "box", "size": [0.5, 0.04, 0.18],
                          "position": [0, 0, 0.9], "color": [1, 1, 1], "slot": 0})
        else:
            for side, x in (("right", 0.1), ("left", -0.1)):
                parts.append({"name": "leg_" + side, "parent": "torso", "shape": "capsule", "size": [0.15, 0.78],
                              "segments": 8, "position": [x, -0.38, 0], "offset": [0, -0.36, 0],
                              "color": [1, 1, 1] if kind == "suit" else skin, "slot": 0 if kind == "suit" else 1})
        write_json("models/wardrobe_%s.json" % kind, {"parts": parts})
    hat_parts = {
        "hat_cap": [{"name": "dome", "shape": "ellipsoid", "size": [0.3, 0.16, 0.31], "color": [0.9, 0.25, 0.2]},
                    {"name": "visor", "parent": "dome", "shape": "box", "size": [0.22, 0.02, 0.14],
                     "position": [0, -0.02, 0.17], "color": [0.9, 0.25, 0.2]}],
        "hat_cowboy": [{"name": "brim", "shape": "cylinder", "size": [0.52, 0.025], "segments": 24,
                        "color": [0.55, 0.35, 0.15]},
                       {"name": "crown", "parent": "brim", "shape": "cylinder", "size": [0.26, 0.16], "segments": 16,
                        "position": [0, 0.08, 0], "color": [0.6, 0.4, 0.18]},
                       {"name": "band", "parent": "brim", "shape": "cylinder", "size": [0.27, 0.035], "segments": 16,
                        "position": [0, 0.03, 0], "color": [0.15, 0.1, 0.05]}],
        "hat_witch": [{"name": "brim", "shape": "cylinder", "size": [0.5, 0.02], "segments": 24,
                       "color": [0.25, 0.1, 0.4]},
                      {"name": "cone", "parent": "brim", "shape": "cone", "size": [0.28, 0.5], "segments": 16,
                       "rotation": [-12, 0, 0], "color": [0.3, 0.12, 0.48]},
                      {"name": "buckle", "parent": "brim", "shape": "box", "size": [0.08, 0.06, 0.02],
                       "position": [0, 0.04, 0.14], "color": [1, 0.79, 0.2]}],
        "hat_candle": [{"name": "holder", "shape": "cylinder", "size": [0.24, 0.05], "segments": 16,
                        "color": [1, 0.79, 0.2]},
                       {"name": "candle", "parent": "holder", "shape": "cylinder", "size": [0.09, 0.22],
                        "segments": 12, "position": [0, 0.12, 0], "color": [0.98, 0.96, 0.88]},
                       {"name": "flame", "parent": "candle", "shape": "ellipsoid", "size": [0.06, 0.1, 0.06],
                        "position": [0, 0.16, 0], "color": [1, 0.6, 0.1]}],
        "hat_shark": [{"name": "cap", "shape": "ellipsoid", "size": [0.31, 0.17, 0.32], "color": [0.5, 0.58, 0.68]},
                      {"name": "fin", "parent": "cap", "shape": "cone", "size": [0.12, 0.24], "segments": 6,
                       "position": [0, 0.05, -0.03], "rotation": [-25, 0, 0], "scale": [0.35, 1, 1.4],
                       "color": [0.45, 0.52, 0.62]},
                      {"name": "teeth", "parent": "cap", "shape": "box", "size": [0.26, 0.03, 0.03],
                       "position": [0, -0.06, 0.15], "color": [1, 1, 1]}],
        "glasses_round": [{"name": "left", "shape": "torus", "size": [0.09, 0.015], "rotation": [90, 0, 0],
                           "position": [-0.055, 0, 0], "color": [0.1, 0.1, 0.12]},
                          {"name": "right", "shape": "torus", "size": [0.09, 0.015], "rotation": [90, 0, 0],
                           "position": [0.055, 0, 0], "color": [0.1, 0.1, 0.12]}],
        "glasses_square": [{"name": "left", "shape": "box", "size": [0.09, 0.06, 0.015], "position": [-0.055, 0, 0],
                            "color": [0.1, 0.1, 0.15, 0.85]},
                           {"name": "right", "shape": "box", "size": [0.09, 0.06, 0.015], "position": [0.055, 0, 0],
                            "color": [0.1, 0.1, 0.15, 0.85]},
                           {"name": "bridge", "shape": "box", "size": [0.03, 0.012, 0.012], "color": [0.9, 0.75, 0.2]}],
        "glasses_star": [{"name": "left", "shape": "cone", "size": [0.1, 0.02], "segments": 5, "rotation": [90, 0, 0],
                          "position": [-0.055, 0, 0], "color": [1, 0.3, 0.55]},
                         {"name": "right", "shape": "cone", "size": [0.1, 0.02], "segments": 5, "rotation": [90, 0, 0],
                          "position": [0.055, 0, 0], "color": [1, 0.3, 0.55]}],
    }
    for name in ("glasses_round", "glasses_square", "glasses_star"):
        for side, x in (("left", -0.11), ("right", 0.11)):
            hat_parts[name].append({"name": "arm_" + side, "shape": "box", "size": [0.012, 0.012, 0.16],
                                    "position": [x, 0, -0.08], "color": [0.1, 0.1, 0.12]})
    for name, parts in hat_parts.items():
        for p in parts:
            p.setdefault("parent", None)
        write_json("models/%s.json" % name, {"parts": parts})


W = "Canvas"


def wardrobe_call(method, args=None):
    return listener("Wardrobe", method, args, "inappurchase")


def row_buttons(prefix, count, method, y, colours, label_fn):
    out = []
    for i in range(count):
        c = colours[i % len(colours)]
        out.append(button("%s%d" % (prefix, i), label_fn(i), (-210 + 140 * i, y), (120, 110),
                          [wardrobe_call(method, [i])], c, [c[0] * 0.6, c[1] * 0.6, c[2] * 0.6, 1], font=30))
    return out


def wardrobe():
    wardrobe_content()
    chars = []
    player_data = []
    for ci, (nm, kind) in enumerate(CHARACTERS):
        hats = [obj(key, [{"type": "ModelRenderer", "model": model}], active=False, position=[0, 0.86, 0.0])
                for key, model, _ in HATS]
        glasses = [obj(key, [{"type": "ModelRenderer", "model": model}], active=False, position=[0, 0.75, 0.15])
                   for key, model, _ in GLASSES]
        chars.append(obj(nm, [{"type": "ModelRenderer", "model": "wardrobe_" + kind,
                               "bodyTexture": "%s-0" % kind, "hairTexture": "hair-0"},
                              {"type": "RotateObjectWithSwipe", "rotationSpeed": 0.4}],
                         hats + glasses, active=(ci == 0), scale=[1.6, 1.6, 1.6], position=[0, 0.35, 0],
                         rotation=[0, 200, 0]))
        player_data.append({
            "Player": {"ref": "Stage/" + nm},
            "PlayerBody": {"ref": "Stage/" + nm, "component": "ModelRenderer"},
            "P_BodyTexture": ["%s-%d" % (kind, i) for i in range(4)],
            "HairTextures": ["hair-%d" % i for i in range(4)],
            "texturePrices": [0, 300, 500, 900],
            "Hats": [{"HatObj": {"ref": "Stage/%s/%s" % (nm, key)}, "HatPrice": price} for key, _, price in HATS],
            "Glasses": [{"GlassesObj": {"ref": "Stage/%s/%s" % (nm, key)}, "GlassesPrice": price}
                        for key, _, price in GLASSES],
        })
    stage_obj = obj("Stage", [], [
        obj("Platform", [{"type": "ModelRenderer", "model": "stage_platform"},
                         {"type": "Animator"}], position=[0, -1.4, 0]),
        *chars,
    ])
    skin_cols = [[0.15, 0.65, 0.6, 1], [0.95, 0.45, 0.6, 1], [0.55, 0.4, 0.9, 1], [1, 0.8, 0.25, 1]]
    side = panel("Items", (640, 760), [
        label("SkinsTitle", "Skins", (0, 320), (560, 60), 36, PALE, True),
        *row_buttons("Skin", 4, "ChooseTexture", 240, skin_cols, lambda i: str(i + 1)),
        label("HatsTitle", "Hats", (0, 150), (560, 60), 36, PALE, True),
        *[b for b in row_buttons("Hat", 5, "ChooseHat", 70, [BLUE], lambda i: str(i + 1))],
        label("GlassesTitle", "Glasses", (0, -20), (560, 60), 36, PALE, True),
        *row_buttons("Glasses", 3, "ChooseGlasses", -100, [GREY], lambda i: str(i + 1)),
        obj("PriceTag", [rt((0, -220), (520, 100)), image(DIALOG, "ui/round_rect", True)], [
            obj("Coin", [rt((-170, 0), (64, 64)), image(WHITE, "coin")]),
            label("Price", "0", (30, 0), (300, 90), 52, GOLD, True)]),
        button("BuyBtn", "Buy", (-140, -330), (250, 110), [wardrobe_call("openbuyy")], GREEN, GREEN_EDGE,
               icon="coin", active=False, font=38),
        button("PlayBtn", "Play", (140, -330), (250, 110), [wardrobe_call("ChooseGame")], BLUE, BLUE_EDGE,
               icon="play", font=38),
    ], pos=(-64 - 320, -20), anchor=(1, 0.5))
    # The skin rows are 140 apart; five hats need a tighter row.
    for c in side["children"]:
        if c["name"].startswith("Hat") and c["name"][3:].isdigit():
            i = int(c["name"][3:])
            c["components"][0]["anchoredPosition"] = [-240 + 120 * i, 70]
            c["components"][0]["sizeDelta"] = [105, 105]
    char_buttons = [button("Char%d" % i, nm, (64 + 170, 220 - 150 * i), (340, 120),
                           [wardrobe_call("ChoosePlayer", [i])], [CORAL, BLUE, GREEN][i],
                           [CORAL_EDGE, BLUE_EDGE, GREEN_EDGE][i], anchor=(0, 0.5), font=40)
                    for i, (nm, _) in enumerate(CHARACTERS)]
    cv = canvas(W, [
        obj("TopShade", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "sizeDelta": [0, 230]}, image([0.02, 0.07, 0.14, 0.75], raycastTarget=False)]),
        label("Title", "Wardrobe", (0, -64 - 55), (800, 100), 72, WHITE, True, anchor=(0.5, 1)),
        back_button([wardrobe_call("GotoHome")]),
        coin_pill("Coins", "0"),
        *char_buttons,
        button("CoinsBtn", "+1000", (64 + 170, -280), (340, 110), [wardrobe_call("getCoins")], CORAL, CORAL_EDGE,
               anchor=(0, 0.5), icon="play", font=38),
        side,
        modal("VideoPnl", "More coins?", "Watch a short video for 1000 wardrobe coins.", [
            button("NoBtn", "No thanks", (-230, -170), (400, 120), [wardrobe_call("NowatchVideo")], GREY, GREY_EDGE),
            obj("WatchBtn", [rt((230, -170), (400, 120)), image(CORAL_EDGE, "ui/round_rect", True),
                             {"type": "Button", "onClick": [wardrobe_call("watchVideo", [1])]},
                             {"type": "ShowRewardedAd",
                              "AfterRewardAd": [wardrobe_call("ifVideoWatched")]}],
                [obj("Face", [EDGE_FACE, image(CORAL, "ui/round_rect", True, raycastTarget=False)]),
                 label("Caption", "Watch", (0, 3), (360, 100), 42, WHITE, True)]),
        ]),
        modal("ChooseGamePnl", "Where to?", None, [
            button("MissionsBtn", "Missions", (-230, -40), (400, 140), [wardrobe_call("GoToFreeMode", [False])],
                   GREEN, GREEN_EDGE, icon="play"),
            button("FreeBtn", "Free mode", (230, -40), (400, 140), [wardrobe_call("GoToFreeMode", [True])],
                   BLUE, BLUE_EDGE, icon="shark"),
            icon_button("CloseBtn", "close", (-60, -60), [listener(W + "/ChooseGamePnl", "SetActive", [False])],
                        anchor=(1, 1), color=GREY, edge=GREY_EDGE, size=90),
        ]),
        obj("PopUp", [rt((0, 330), (700, 110)), image(DIALOG, "ui/round_rect", True)],
            [label("Text", "0 / 1", (0, 0), (660, 90), 40, GOLD, True)], active=False),
    ], order=1)
    return camera_and_light((0.06, 0.3, 0.45)) + [
        stage_obj,
        obj("Wardrobe", [{"type": "inappurchase",
                          "buyy": {"ref": W + "/Items/BuyBtn"}, "playbtn": {"ref": W + "/Items/PlayBtn"},
                          "BuyPnl": {"ref": W + "/VideoPnl"}, "ChooseGamePnl": {"ref": W + "/ChooseGamePnl"},
                          "popUpMsg": {"ref": W + "/PopUp"}, "watchVideoPanel": {"ref": W + "/VideoPnl"},
                          "scoretxt": {"ref": W + "/CoinPill/Coins", "component": "Text"},
                          "Playerprice": {"ref": W + "/Items/PriceTag/Price", "component": "Text"},
                          "playerData": player_data}]),
        cv,
        back_key(W + "/BackBtn"),
    ]


_old_main = main


def main():
    _old_main()
    write("Wardrobe", wardrobe())


if __name__ == "__main__":
    main()
