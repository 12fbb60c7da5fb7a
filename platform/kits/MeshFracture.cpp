/*
 * Replaces an object with a ring of box fragments that fly outward and are destroyed after their
 * lifetime. The component's own Fracture and outside callers share FractureObject, which takes its
 * settings from the target's component or from a default one.
 */
#include "kits/MeshFracture.h"

#include <algorithm>

#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace tf {

void MeshFracture::Reflect(TypeBuilder<MeshFracture>& t) {
    TF_FIELD(t, pieces);
    TF_FIELD(t, speed);
    TF_FIELD(t, lifetime);
    TF_FIELD(t, pieceScale);
    t.Op("Fracture", &MeshFracture::Fracture);
}
TF_REGISTER(MeshFracture)

void MeshFracture::Fracture() {
    FractureObject(gameObject());
}

std::vector<GameObject*> MeshFracture::FractureObject(GameObject& target) {
    std::vector<GameObject*> made;
    // The target is switched off at the end, so breaking it again while it is inactive makes no
    // second set.
    if (!target.activeInHierarchy()) {
        return made;
    }
    const MeshFracture defaults;
    const MeshFracture* settings = target.GetComponent<MeshFracture>();
    if (!settings) {
        settings = &defaults;
    }
    // At least one piece, which also keeps the angle's division by count away from zero.
    const int count = std::max(settings->pieces, 1);
    const Vector3 centre = target.transform().position();
    const Vector3 scale = target.transform().lossyScale() * settings->pieceScale;
    for (int i = 0; i < count; ++i) {
        // Spread the pieces round the centre, tilted upward, with a little
        // randomness so that no two breaks look the same.
        const float angle = Mathf::PI * 2 * (static_cast<float>(i) + Random::Range(0.f, 0.5f)) /
                            static_cast<float>(count);
        Vector3 dir{std::cos(angle), Random::Range(0.3f, 1.f), std::sin(angle)};
        dir = glm::normalize(dir);
        GameObject* piece = GameObject::Create(target.name + " Fragment");
        // Starts each piece half its box diagonal from the centre: an object of scale 1 with
        // pieceScale 0.4 gives about 0.35 units.
        piece->transform().SetPosition(centre + dir * (0.5f * glm::length(scale)));
        piece->transform().SetRotation(target.transform().rotation());
        piece->transform().SetLocalScale(scale);
        piece->AddComponent<BoxCollider>();
        auto* body = piece->AddComponent<Rigidbody>();
        body->SetVelocity(dir * settings->speed);
        Destroy(piece, settings->lifetime);
        made.push_back(piece);
    }
    target.SetActive(false);
    return made;
}

}  // namespace tf
