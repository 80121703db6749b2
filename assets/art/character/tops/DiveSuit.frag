<path d="M 7 27 L 25 27 M 7 33 L 25 33" stroke="{{T2}}" stroke-width="2"/><circle cx="16" cy="24" r="1.5" fill="#a0a0b4"/>
