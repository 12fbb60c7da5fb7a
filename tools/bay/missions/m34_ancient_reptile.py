"""Mission 34, the last: the ancient sea reptile. Out in the deep south of the
bay the great reptile has woken, and two tiger sharks swim in its wake. Only
its death counts; it ends the campaign (the end panel and its bonus). A cut
scene shows the beast before the fight."""
from bay.campaign import Mission
from bay.missions.set_pieces import actor
from bay.place import ground

DEN = (0, -168)
ESCORT = [{"component": "StatusC", "maxHealth": 160, "health": 160, "atk": 8, "def": 5}]


def build():
    x, z = DEN
    beast = (x, ground(x, z) + 7, z)
    m = Mission("AncientReptile", "Slay the ancient sea reptile and save the bay!",
                start=(4, ground(4, -128) + 7, -128), yaw=185, kills=1, time=70)
    m.prefab("DinoBoss", "Dino", beast, yaw=0)
    for i, dx in enumerate((-9, 9)):
        m.prefab("HunterShark", "Escort_Shark_%d" % (i + 1), (x + dx, beast[1] + 1, z + 10), yaw=0, overrides=ESCORT)
    m.cut_scene("From the deep south an ancient reptile rises, older than the reef itself. Only you can stop it.",
                beast, radius=16, height=4, turn=12, actors=[actor("ReptileActor", "mosasaur", beast, 200, 2.0)])
    return m
