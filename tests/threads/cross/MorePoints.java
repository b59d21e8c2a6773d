package geometry;

public class MorePoints extends Points {
  public int size() {
    return 2;
  }
}
