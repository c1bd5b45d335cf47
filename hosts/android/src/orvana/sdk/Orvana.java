package orvana.sdk;

/**
 * Stand-in for the publisher's host SDK: the static calls the game makes and the two callback
 * interfaces through which the host answers. Its state and its controls live in OrvanaHost.
 */
public final class Orvana {
    private Orvana() {}

    /** Called once, on any thread, when the ad shown with this callback is over. */
    public interface AdCompletionCallback {
        void onCompleted();
    }

    /** Called, on any thread, whenever the host's music or sound-effect volume changes. */
    public interface VolumeCallback {
        void onVolumeChanged();
    }

    public static void setVolumeCallback(VolumeCallback callback) {
        OrvanaHost.enter("setVolumeCallback", callback);
        OrvanaHost.volumeCallback = callback;
    }

    public static void logEvent(String type, int int1, int int2, int int3, String string1, String string2,
            String string3) {
        OrvanaHost.enter("logEvent", type, int1, int2, int3, string1, string2, string3);
    }

    public static void logDebug(String message) {
        OrvanaHost.enter("logDebug", message);
    }

    public static void logInfo(String message) {
        OrvanaHost.enter("logInfo", message);
    }

    public static void logError(String message, String stackTrace) {
        OrvanaHost.enter("logError", message, stackTrace);
    }

    public static void showAd(String tag, AdCompletionCallback callback) {
        OrvanaHost.enter("showAd", tag, callback);
        OrvanaHost.adRequested(callback);
    }

    public static void setIconSize(int size) {
        OrvanaHost.enter("setIconSize", size);
        OrvanaHost.iconSize = size;
    }

    public static boolean isCheatMode() {
        OrvanaHost.enter("isCheatMode");
        return OrvanaHost.cheatMode;
    }

    public static boolean isScreenshotMode() {
        OrvanaHost.enter("isScreenshotMode");
        return OrvanaHost.screenshotMode;
    }

    public static float getMusicVolume() {
        OrvanaHost.enter("getMusicVolume");
        return OrvanaHost.musicVolume;
    }

    public static void setMusicVolume(float value) {
        OrvanaHost.enter("setMusicVolume", value);
        OrvanaHost.setVolumes(value, OrvanaHost.soundFxVolume);
    }

    public static float getSoundFxVolume() {
        OrvanaHost.enter("getSoundFxVolume");
        return OrvanaHost.soundFxVolume;
    }

    public static void setSoundFxVolume(float value) {
        OrvanaHost.enter("setSoundFxVolume", value);
        OrvanaHost.setVolumes(OrvanaHost.musicVolume, value);
    }

    public static void requestReview() {
        OrvanaHost.enter("requestReview");
    }

    public static boolean requestReviewIfRelevant() {
        OrvanaHost.enter("requestReviewIfRelevant");
        return OrvanaHost.reviewRelevant;
    }

    public static void openMoreGames() {
        OrvanaHost.enter("openMoreGames");
    }

    public static void share(String caption, String text, String imagePath) {
        OrvanaHost.enter("share", caption, text, imagePath);
    }

    public static String getExperiment(String id, String control) {
        OrvanaHost.enter("getExperiment", id, control);
        return OrvanaHost.experimentVariant(id, control);
    }
}
